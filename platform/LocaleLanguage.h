#pragma once

#include <string>

namespace platform
{

// The interface language name (engine::Application::SystemLanguage) for a locale's ISO 639 language code and
// ISO 3166 country code ("zh", "TW"); "English" for codes we do not know. Chinese is Traditional for Taiwan,
// Hong Kong and Macau and Simplified elsewhere.
std::string LanguageForLocale(const std::string& language, const std::string& country);

} // namespace platform
