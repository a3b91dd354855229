#pragma once

#include "engine/Math.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform
{

class Font;

// How a text is set: the size in screen pixels and the Text component's own settings.
struct TextStyle
{
    float pixelSize = 40;  // screen pixels, ascent + descent
    float lineSpacing = 1; // multiplies the line height
    engine::TextAnchor alignment = engine::TextAnchor::UpperLeft;
    bool wrap = true; // break lines at the rect's width
};

// A glyph to draw: its pen point on the baseline in pixels from the rect's bottom-left corner, y up.
struct PlacedGlyph
{
    int glyph = 0;
    engine::Vector2 pen{0, 0};
    bool fallback = false; // the glyph is the fallback face's (the main face has none for its code point)
};

struct TextLayoutResult
{
    std::vector<PlacedGlyph> glyphs; // visible glyphs only (no spaces, no missing glyphs)
    int lineCount = 0;
    float width = 0; // the widest line, pixels
};

// UTF-8 to code points; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

// Breaks the text into lines (at '\n', and with wrap at the last space that keeps a line inside the width, or
// inside a word that alone is too wide), then places the lines by the alignment. Pen points are whole pixels
// so that glyphs drawn at their rasterised size stay crisp. Code points that `font` lacks are taken from
// `fallback` when it has them (Chinese in a Latin face); line metrics stay those of `font`.
TextLayoutResult LayoutText(const Font& font, std::string_view text, const TextStyle& style, engine::Vector2 rectSize,
                            const Font* fallback = nullptr);

} // namespace platform
