/*
 * Turns a locale's language and country codes into the name of an interface language. Codes are
 * lowercased first; Chinese is then settled by region, and other codes are looked up in a constant
 * table.
 */
#include "platform/LocaleLanguage.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace platform
{

namespace
{

struct Name
{
    std::string_view code;
    std::string_view language;
};

// Several codes can share a name: nb, nn and no all give Norwegian. Codes must be lowercase here,
// since the lookup compares them exactly with lowercased input.
constexpr Name NAMES[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},      {"da", "Danish"},    {"de", "German"},        {"el", "Greek"},         {"en", "English"},
    {"es", "Spanish"},    {"et", "Estonian"},  {"eu", "Basque"},        {"fi", "Finnish"},       {"fo", "Faroese"},
    {"fr", "French"},     {"he", "Hebrew"},    {"hi", "Hindi"},         {"hr", "SerboCroatian"}, {"hu", "Hungarian"},
    {"id", "Indonesian"}, {"is", "Icelandic"}, {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
    {"lt", "Lithuanian"}, {"lv", "Latvian"},   {"nb", "Norwegian"},     {"nl", "Dutch"},         {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},
    {"sk", "Slovak"},     {"sl", "Slovenian"}, {"sr", "SerboCroatian"}, {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"}, {"vi", "Vietnamese"},
};

std::string Lower(std::string text)
{
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

std::string LanguageForLocale(const std::string& language, const std::string& country)
{
    const std::string code = Lower(language);
    // The table has no zh row, so without this branch Chinese would come out as English. An empty
    // country gives ChineseSimplified.
    if (code == "zh")
    {
        const std::string region = Lower(country);
        return region == "tw" || region == "hk" || region == "mo" ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const Name& name : NAMES)
        if (name.code == code) return std::string(name.language);
    return "English";
}

} // namespace platform
