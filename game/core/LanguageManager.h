#pragma once

#include "game/core/LanguageData.h"
#include "game/core/SingleInstance.h"

#include <memory>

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
    // Chinese, Simplified Chinese or Traditional Chinese.
    static bool LanguageIsChinese();

protected:
    void Awake() override;
};

} // namespace salon
