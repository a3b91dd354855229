#pragma once

#include "engine/Math.h"

#include <optional>
#include <string>

namespace engine
{

// RGBA in [0, 1] (not clamped). Equal when the squared channel differences sum below 1e-10.
struct Color
{
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

    Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    Color operator/(float k) const { return {r / k, g / k, b / k, a / k}; }
    Color& operator+=(Color o) { return *this = *this + o; }
    bool operator==(Color o) const;
    bool operator!=(Color o) const { return !(*this == o); }
    float operator[](int i) const { return i == 0 ? r : i == 1 ? g : i == 2 ? b : a; }
    Vector4 ToVector() const { return {r, g, b, a}; }

    static Color Lerp(Color a, Color b, float t);            // t clamped to [0, 1]
    static Color LerpUnclamped(Color a, Color b, float t);
    // "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (alpha FF when absent); anything else fails.
    static std::optional<Color> ParseHtml(const std::string& text);
    static bool TryParseHtmlString(const std::string& text, Color& out);
    static std::string ToHtmlRGB(Color c);                   // "RRGGBB"
    static std::string ToHtmlRGBA(Color c);                  // "RRGGBBAA"
    static std::string ToHex(Color c);                       // "#RRGGBB"
    // HSV in [0, 1] each; no clamping on the way back (values above 1 stay above 1).
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    static Color HSVToRGB(float h, float s, float v);
};

inline Color operator*(float k, Color c) { return c * k; }

} // namespace engine
