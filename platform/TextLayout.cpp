/*
 * Turns a UTF-8 string into glyphs with pen points inside a rectangle. LayoutText decodes the
 * bytes to code points, has BreakLines cut them into lines, then walks each line again to place
 * its glyphs. Breaking and placing both go through Resolve and Kerning, so they agree on how wide
 * a line is. Nothing is kept between calls.
 */
#include "platform/TextLayout.h"

#include "platform/Font.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace platform
{

namespace
{

constexpr char32_t REPLACEMENT = 0xFFFD;

// The main face and the one that fills its gaps (null: none).
struct Faces
{
    const Font& main;
    const Font* fallback;
};

// A code point's glyph: the main face's, else the fallback's, else the main face's missing glyph (0).
struct FaceGlyph
{
    const Font* face;
    int glyph;
    bool fallback;
};

// Glyph 0 means a face lacks the code point. When both lack it, the main face's glyph 0 comes
// back, so the gap still takes up that face's advance.
FaceGlyph Resolve(const Faces& faces, char32_t c)
{
    const int glyph = faces.main.GlyphIndex(c);
    if (glyph != 0 || !faces.fallback) return {&faces.main, glyph, false};
    const int other = faces.fallback->GlyphIndex(c);
    if (other == 0) return {&faces.main, 0, false};
    return {faces.fallback, other, true};
}

// Kerning pairs exist only within one face.
float Kerning(const FaceGlyph& previous, const FaceGlyph& current, float px)
{
    return previous.face == current.face ? current.face->Kerning(previous.glyph, current.glyph, px) : 0.0f;
}

float Measure(const Faces& faces, const std::u32string& line, float px)
{
    float width = 0;
    std::optional<FaceGlyph> previous;
    for (char32_t c : line)
    {
        const FaceGlyph current = Resolve(faces, c);
        if (previous) width += Kerning(*previous, current, px);
        width += current.face->Advance(current.glyph, px);
        previous = current;
    }
    return width;
}

// Spaces at a line's end would count in its measured width and shift centred or right-aligned text
// to the left.
void TrimTrailingSpaces(std::u32string& line)
{
    while (!line.empty() && (line.back() == U' ' || line.back() == U'\t'))
        line.pop_back();
}

// When wrapping, measures the whole line again after each character that is not a space, so the
// cost grows with the square of the line length. At least one line is returned, which LayoutText
// needs when it subtracts 1 from the count.
std::vector<std::u32string> BreakLines(const Faces& faces, const std::u32string& text, const TextStyle& style,
                                       float maxWidth)
{
    std::vector<std::u32string> lines;
    std::u32string line;
    size_t lastSpace = std::u32string::npos;
    const bool wrap = style.wrap && maxWidth > 0;
    for (char32_t c : text)
    {
        if (c == U'\n')
        {
            TrimTrailingSpaces(line);
            lines.push_back(std::move(line));
            line.clear();
            lastSpace = std::u32string::npos;
            continue;
        }
        if (c == U'\r') continue;
        line.push_back(c);
        if (c == U' ' || c == U'\t')
        {
            lastSpace = line.size() - 1;
            continue;
        }
        // A lone character stays even when wider than the rect. Spaces never get here, so they may
        // hang past the edge until trimmed.
        if (!wrap || line.size() < 2 || Measure(faces, line, style.pixelSize) <= maxWidth) continue;
        std::u32string rest;
        // If "ab cd" becomes too wide at the d, lastSpace is 2: "ab" is finished and "cd" starts
        // the next line.
        if (lastSpace != std::u32string::npos)
        {
            rest = line.substr(lastSpace + 1);
            line.resize(lastSpace);
        }
        else
        {
            rest.assign(1, c);
            line.pop_back();
        }
        TrimTrailingSpaces(line);
        if (!line.empty()) lines.push_back(std::move(line));
        line = std::move(rest);
        lastSpace = std::u32string::npos;
    }
    TrimTrailingSpaces(line);
    lines.push_back(std::move(line));
    return lines;
}

} // namespace

// The lead byte gives the length and top bits, and each continuation byte adds six more: E4 B8 AD
// goes 0x4, 0x138, 0x4E2D.
std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t code = 0;
        if (lead < 0x80)
            code = lead;
        else if ((lead & 0xE0) == 0xC0)
            extra = 1, code = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0)
            extra = 2, code = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0)
            extra = 3, code = lead & 0x07;
        else
        {
            out.push_back(REPLACEMENT);
            i++;
            continue;
        }
        // A sequence cut short (by the end or by a byte that does not continue it) is one replacement.
        int continued = 0;
        while (continued < extra && i + 1 + static_cast<size_t>(continued) < text.size() &&
               (static_cast<unsigned char>(text[i + 1 + static_cast<size_t>(continued)]) & 0xC0) == 0x80)
        {
            code = (code << 6) | (static_cast<unsigned char>(text[i + 1 + static_cast<size_t>(continued)]) & 0x3F);
            continued++;
        }
        if (continued < extra)
        {
            out.push_back(REPLACEMENT);
            // The byte that broke the sequence is not skipped; it is read next as a lead.
            i += 1 + static_cast<size_t>(continued);
            continue;
        }
        // Overlong forms, surrogates and values past Unicode are malformed too.
        static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0x80, 0x800, 0x10000};
        if (code < MIN_FOR_LENGTH[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        {
            out.push_back(REPLACEMENT);
            // Steps over the lead only, so the continuation bytes each give a replacement too: C0
            // 80 gives two.
            i++;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

TextLayoutResult LayoutText(const Font& font, std::string_view text, const TextStyle& style, engine::Vector2 rectSize,
                            const Font* fallback)
{
    const Faces faces{font, fallback};
    TextLayoutResult result;
    const float px = style.pixelSize;
    // The negated test also catches a NaN size.
    if (!(px > 0) || text.empty()) return result;
    const std::vector<std::u32string> lines = BreakLines(faces, DecodeUtf8(text), style, rectSize.x);
    result.lineCount = static_cast<int>(lines.size());

    const float lineHeight = px * style.lineSpacing;
    // The last line adds the font size, not the spaced height. Two lines at 40 px with spacing 1.5
    // make 100; centred in a height of 200, the top is 150 and the lower edge 50.
    const float blockHeight = static_cast<float>(lines.size() - 1) * lineHeight + px;
    const int anchor = static_cast<int>(style.alignment);
    const int column = anchor % 3, row = anchor / 3; // TextAnchor runs upper-left ... lower-right
    float top = rectSize.y;
    if (row == 1)
        top = (rectSize.y + blockHeight) * 0.5f;
    else if (row == 2)
        top = blockHeight;

    float baseline = std::round(top - font.Ascent(px));
    for (const std::u32string& line : lines)
    {
        const float width = Measure(faces, line, px);
        result.width = std::max(result.width, width);
        float x = 0;
        if (column == 1)
            x = (rectSize.x - width) * 0.5f;
        else if (column == 2)
            x = rectSize.x - width;
        // Only the line's start and the stored pens are rounded; x keeps its fractions in between,
        // so rounding errors do not add up along the line.
        x = std::round(x);
        std::optional<FaceGlyph> previous;
        for (char32_t c : line)
        {
            const FaceGlyph current = Resolve(faces, c);
            if (previous) x += Kerning(*previous, current, px);
            if (current.glyph != 0 && c != U' ' && c != U'\t')
                result.glyphs.push_back({current.glyph, {std::round(x), baseline}, current.fallback});
            x += current.face->Advance(current.glyph, px);
            previous = current;
        }
        // A rounded step keeps the baselines on whole pixels and evenly spaced.
        baseline -= std::round(lineHeight);
    }
    return result;
}

} // namespace platform
