/*
 * Picks Chinese or English interface texts from the device's language. The first manager to wake
 * decides; later ones keep that choice, because it is held in statics.
 */
#include "game/core/LanguageManager.h"

#include "engine/Application.h"

namespace salon
{

void LanguageManager::Awake()
{
    if (!languageData) InitLanguage();
}

void LanguageManager::InitLanguage()
{
    if (LanguageIsChinese())
    {
        Chinese = std::make_unique<LanguageChinese>();
        languageData = Chinese.get();
    }
    else
    {
        English = std::make_unique<LanguageEnglish>();
        languageData = English.get();
    }
}

const std::string& LanguageManager::LevelLabel()
{
    // Static because the label is returned by reference and must outlive the call.
    static const LanguageEnglish fallback;
    return languageData ? languageData->Level : fallback.Level;
}

bool LanguageManager::LanguageIsChinese()
{
    std::string language = engine::Application::SystemLanguage();
    return language == "Chinese" || language == "ChineseSimplified" || language == "ChineseTraditional";
}

} // namespace salon
