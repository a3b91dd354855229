#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace engine
{

using Json = nlohmann::json;

// Reading plain records by public field name. Each record type provides
//     static void FromJson(const Json& j, T& out, JsonReader& r);   // r.Field(j, "name", out.name) ...
//     static Json ToJson(const T& in);
// or uses the SALON_JSON_RECORD helpers below. Errors name the record and the field, e.g.
// "LevelData.levels[3].gameType: expected an integer, got 1.5".
class JsonError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class JsonReader
{
public:
    explicit JsonReader(std::string recordPath) : path(std::move(recordPath)) {}

    // A member that must be present. Ints reject non-integral or out-of-range numbers.
    template <class T> void Required(const Json& j, const char* field, T& out);
    // A member that may be missing (keeps `out`); present with the wrong type is still an error.
    template <class T> void Optional(const Json& j, const char* field, T& out);

    const std::string& Path() const { return path; }
    [[noreturn]] void Fail(const std::string& field, const std::string& reason) const;

private:
    std::string path;
};

// Parses `text` as JSON; on failure returns nullopt and sets `error` to the parser's message.
std::optional<Json> ParseJson(const std::string& text, std::string* error = nullptr);

} // namespace engine

// Template members are defined below by the JSON module.
