#include "game/core/DataManager.h"

#include "engine/Resources.h"

namespace salon
{

DataManager& DataManager::GetInstance()
{
    static DataManager instance;
    return instance;
}

std::optional<std::string> DataManager::LoadText(const std::string& filename)
{
    std::optional<std::string> text = engine::Resources::LoadText(filename);
    if (!text)
        lastError = filename + ": missing or unreadable (looked for " +
                    (engine::Resources::AssetsPath() / filename).string() + ".json)";
    return text;
}

std::shared_ptr<const engine::Json> DataManager::Parse(const std::string& text, const std::string& source)
{
    // The same text parses to the same document: it is read anew each time, so an edit is still seen.
    if (parsed && text == parsedText) return parsed;
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(text, &error);
    if (!json)
    {
        lastError = source + ": not valid JSON: " + error;
        return nullptr;
    }
    if (!json->is_object())
    {
        // Where the top-level value starts, so that even this error names a place.
        size_t start = text.find_first_not_of(" \t\r\n");
        size_t line = 1, column = 1;
        for (size_t i = 0; i < start && i < text.size(); i++, column++)
            if (text[i] == '\n')
            {
                line++;
                column = 0;
            }
        lastError = source + ": the document is not a JSON object: its top level is " +
                    engine::JsonReader::Describe(*json) + " at line " + std::to_string(line) + ", column " +
                    std::to_string(column);
        return nullptr;
    }
    parsedText = text;
    parsed = std::make_shared<const engine::Json>(std::move(*json));
    return parsed;
}

} // namespace salon
