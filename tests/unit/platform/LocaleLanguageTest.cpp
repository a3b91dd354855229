/*
 * Table test of the mapping from a locale's language and country codes to a language name.
 */
#include "platform/LocaleLanguage.h"

#include <gtest/gtest.h>

namespace
{

TEST(LocaleLanguage, MapsLocalesToLanguageNamesWithEnglishForTheUnknown)
{
    struct Case
    {
        const char* language;
        const char* country;
        const char* expected;
    };
    // The country matters for Chinese: TW and HK give the traditional script, while CN, SG and no
    // country give the simplified one. "ZH" with "hk" checks that letter case is ignored, and "xx"
    // and the empty language fall back to English.
    for (const Case& c : {Case{"zh", "CN", "ChineseSimplified"}, Case{"zh", "", "ChineseSimplified"},
                          Case{"zh", "SG", "ChineseSimplified"}, Case{"zh", "TW", "ChineseTraditional"},
                          Case{"ZH", "hk", "ChineseTraditional"}, Case{"en", "GB", "English"},
                          Case{"fr", "CA", "French"}, Case{"ja", "", "Japanese"}, Case{"pt", "BR", "Portuguese"},
                          Case{"nb", "NO", "Norwegian"}, Case{"xx", "", "English"}, Case{"", "", "English"}})
        EXPECT_EQ(platform::LanguageForLocale(c.language, c.country), c.expected) << c.language << "_" << c.country;
}

} // namespace
