#pragma once

#include <string>

namespace salon
{

// The interface texts of one language.
class LanguageData
{
public:
    virtual ~LanguageData() = default;
    std::string Level = "关卡 "; // the level label, trailing blank included
};

class LanguageChinese : public LanguageData
{
public:
    LanguageChinese() { Level = "关卡 "; }
};

class LanguageEnglish : public LanguageData
{
public:
    LanguageEnglish() { Level = "level "; }
};

} // namespace salon
