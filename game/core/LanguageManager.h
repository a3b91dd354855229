#pragma once

#include "game/core/LanguageData.h"
#include "game/core/SingleInstance.h"

#include <memory>
#include <string>

namespace salon
{

// Chooses the interface language once per process from the device's language.
class LanguageManager : public SingleInstance<LanguageManager>
{
public:
    static inline LanguageData* languageData = nullptr;     // the chosen language; null until chosen
    static inline std::unique_ptr<LanguageChinese> Chinese; // created when Chinese is chosen
    static inline std::unique_ptr<LanguageEnglish> English; // created when English is chosen

    static void InitLanguage();
    // The level label of the chosen language, trailing blank included; the English one while no manager
    // has chosen (a scene without one).
    static const std::string& LevelLabel();
    // Chinese, Simplified Chinese or Traditional Chinese.
    static bool LanguageIsChinese();

protected:
    void Awake() override;
};

} // namespace salon
