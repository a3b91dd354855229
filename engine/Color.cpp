/*
 * Compares and blends colours and converts them to and from hex text and HSV. The text writers all
 * go through Hex, where ToByte clamps each channel, so values outside [0, 1] survive blending and
 * HSV conversion but not a trip through text. ParseHtml does the reading and TryParseHtmlString
 * wraps it. Nothing here keeps state between calls.
 */
#include "engine/Color.h"

#include <cmath>

namespace engine
{

namespace
{
// Gives -1 for a character that is no hex digit, which makes ParseHtml reject the whole text.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A channel as a byte: clamped to [0, 1], rounded; NaN reads as 0.
int ToByte(float c)
{
    // Negated because every comparison with NaN is false: `c <= 0.0f` would let NaN through to
    // lround.
    if (!(c > 0.0f)) return 0;
    if (c >= 1.0f) return 255;
    // Halves round away from zero: 0.5 gives 127.5, then 128, written as "80".
    return static_cast<int>(std::lround(c * 255.0f));
}

std::string Hex(std::initializer_list<float> channels)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (float c : channels)
    {
        int b = ToByte(c);
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}
} // namespace

bool Color::operator==(Color o) const
{
    // One channel 0.000005 apart gives 2.5e-11 and counts as equal; 0.0001 apart gives 1e-8 and
    // does not. Such equality does not chain: a == b and b == c do not imply a == c.
    float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

Color Color::Lerp(Color a, Color b, float t)
{
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color Color::LerpUnclamped(Color a, Color b, float t)
{
    // A t outside [0, 1] extrapolates: from 0.2 to 0.6 with t = 1.5 gives 0.8.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

std::optional<Color> Color::ParseHtml(const std::string& text)
{
    // The number of digits after '#'. Empty text is kept at 0, since 0 - 1 would wrap around in
    // size_t.
    size_t n = text.size() - (text.empty() ? 0 : 1);
    if (text.empty() || text[0] != '#' || (n != 3 && n != 4 && n != 6 && n != 8)) return std::nullopt;
    int digits[8] = {};
    for (size_t i = 0; i < n; i++)
        if ((digits[i] = HexDigit(text[i + 1])) < 0) return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    bool shortForm = n <= 4;
    size_t count = shortForm ? n : n / 2;
    // In the long form "80" gives 8 * 16 + 0 = 128, about 0.502; in the short form "8" gives 8 *
    // 17 = 136, the same as "88".
    for (size_t i = 0; i < count; i++)
    {
        // "#RGB": each digit stands for itself twice (F → FF).
        int byte = shortForm ? digits[i] * 17 : digits[2 * i] * 16 + digits[2 * i + 1];
        channels[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
}

bool Color::TryParseHtmlString(const std::string& text, Color& out)
{
    std::optional<Color> c = ParseHtml(text);
    // On failure `out` keeps its value, so a caller can preset a default.
    if (c) out = *c;
    return c.has_value();
}

std::string Color::ToHtmlRGB(Color c)
{
    return Hex({c.r, c.g, c.b});
}
std::string Color::ToHtmlRGBA(Color c)
{
    return Hex({c.r, c.g, c.b, c.a});
}
std::string Color::ToHex(Color c)
{
    std::string hex = "#"; // appended, not "#" + string: GCC 12 warns of an overlap there in Release
    return hex.append(ToHtmlRGB(c));
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v)
{
    float max = std::fmax(c.r, std::fmax(c.g, c.b));
    float min = std::fmin(c.r, std::fmin(c.g, c.b));
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // A grey has no hue; returning here also avoids dividing by zero below.
    if (delta <= 0.0f)
    {
        h = 0.0f;
        return;
    }
    float sector;
    if (max == c.r)
        sector = (c.g - c.b) / delta;
    else if (max == c.g)
        sector = 2.0f + (c.b - c.r) / delta;
    else
        sector = 4.0f + (c.r - c.g) / delta;
    h = sector / 6.0f;
    // Magenta (1, 0, 1) has sector (0 - 1) / 1 = -1, so h is -1/6 and wraps to 5/6.
    if (h < 0.0f) h += 1.0f;
}

Color Color::HSVToRGB(float h, float s, float v)
{
    if (s == 0.0f) return {v, v, v, 1};
    // Hue wraps around the circle; saturation and value are used as given.
    if (!std::isfinite(h)) h = 0.0f;
    // Subtracting the floor also wraps negative hues: -0.25 becomes 0.75, then 4.5, which is
    // sector 4 with f = 0.5.
    float h6 = (h - std::floor(h)) * 6.0f;
    int sector = static_cast<int>(std::floor(h6));
    if (sector < 0 || sector > 5) sector = 0; // a hue a hair below a whole turn rounds to 6
    float f = h6 - static_cast<float>(sector);
    // p is the lowest channel, q falls and t rises across the sector. For h6 = 0.5 and s = v = 1
    // they are 0, 0.5 and 0.5, giving (1, 0.5, 0).
    float p = v * (1.0f - s), q = v * (1.0f - s * f), t = v * (1.0f - s * (1.0f - f));
    switch (sector)
    {
    case 0:
        return {v, t, p, 1};
    case 1:
        return {q, v, p, 1};
    case 2:
        return {p, v, t, 1};
    case 3:
        return {p, q, v, 1};
    case 4:
        return {t, p, v, 1};
    default:
        return {v, p, q, 1};
    }
}

} // namespace engine
