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

std::optional<engine::Json> DataManager::Parse(const std::string& text, const std::string& source)
{
    std::string error;
    std::optional<engine::Json> json = engine::ParseJson(text, &error);
    if (!json)
        lastError = source + ": not valid JSON: " + error;
    else if (!json->is_object())
    {
        lastError = source + ": the document is not a JSON object";
        return std::nullopt;
    }
    return json;
}

} // namespace salon
