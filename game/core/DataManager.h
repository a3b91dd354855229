#pragma once

#include "engine/Json.h"
#include "game/core/TypeName.h"

#include <memory>
#include <optional>
#include <string>

namespace salon
{

// Reads records from the game's own text resources, by public field name.
class DataManager
{
public:
    // The process-wide reader, created on first call.
    static DataManager& GetInstance();

    // Reads the text resource `filename` (e.g. "game_data") as JSON into a new T. On a missing resource,
    // a JSON syntax error or a field of the wrong type returns nullopt and sets `lastError` to a line that
    // names the resource and the problem.
    template <class T> std::optional<T> ReadObject(const std::string& filename);
    // Parses `text` as the document of a T; `source` names it in errors.
    template <class T> std::optional<T> ReadObjectFromText(const std::string& text, const std::string& source);

    std::string lastError; // why the last read failed; empty after a successful one

private:
    std::optional<std::string> LoadText(const std::string& filename);
    // The document parsed; null (with lastError) when it is not a JSON object.
    std::shared_ptr<const engine::Json> Parse(const std::string& text, const std::string& source);

    // The last text parsed well and its document: every level reads the same configuration again.
    std::string parsedText;
    std::shared_ptr<const engine::Json> parsed;
};

template <class T> std::optional<T> DataManager::ReadObject(const std::string& filename)
{
    std::optional<std::string> text = LoadText(filename);
    if (!text) return std::nullopt;
    return ReadObjectFromText<T>(*text, filename);
}

template <class T> std::optional<T> DataManager::ReadObjectFromText(const std::string& text, const std::string& source)
{
    std::shared_ptr<const engine::Json> json = Parse(text, source);
    if (!json) return std::nullopt;
    // The reader reports a wrong field by throwing; the document is content, so the failure is turned
    // into an error text here and never reaches the frame.
    try
    {
        T out{};
        engine::JsonReader reader(ShortTypeName<T>());
        T::FromJson(*json, out, reader);
        lastError.clear();
        return out;
    }
    catch (const std::exception& e)
    {
        lastError = source + ": " + e.what();
        return std::nullopt;
    }
}

} // namespace salon
