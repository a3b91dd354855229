#include "engine/ui/Text.h"

#include <algorithm>
#include <vector>

namespace engine
{

namespace
{
constexpr float CHARACTER_WIDTH = 0.55f; // of fontSize, per character: a rounded font's average advance

// Lines of the text with their length in code points (UTF-8 continuation bytes do not count).
std::vector<int> LineLengths(const std::string& text)
{
    std::vector<int> lengths{0};
    for (unsigned char c : text)
    {
        if (c == '\n')
            lengths.push_back(0);
        else if ((c & 0xC0) != 0x80)
            lengths.back()++;
    }
    return lengths;
}
} // namespace

float Text::preferredWidth() const
{
    auto lengths = LineLengths(text);
    int longest = *std::max_element(lengths.begin(), lengths.end());
    return static_cast<float>(longest) * CHARACTER_WIDTH * static_cast<float>(fontSize);
}

float Text::preferredHeight() const
{
    if (text.empty()) return 0;
    return static_cast<float>(LineLengths(text).size()) * static_cast<float>(fontSize) * lineSpacing;
}

} // namespace engine
