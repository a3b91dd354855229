/*
 * Turns two colour texts into one number for how far apart they look. DeltaE parses each text into
 * channels from 0 to 1, LabOf carries them through linear light and XYZ into Lab, and DeltaE2000
 * weighs the differences in lightness, chroma and hue. Nothing is stored between calls.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

// CIEDE2000 colour difference between two sRGB colours ("#RRGGBB"), as the eye judges them (D65 white).
namespace color_difference
{

struct Lab
{
    double L = 0, a = 0, b = 0;
};

// Writes rgb only on success, so the result must be checked before rgb is read. "#FF8000" gives 1,
// 128/255 (about 0.502) and 0.
inline bool ParseHex(const std::string& text, double (&rgb)[3])
{
    unsigned r = 0, g = 0, b = 0;
    if (text.size() != 7 || text[0] != '#' || std::sscanf(text.c_str() + 1, "%2x%2x%2x", &r, &g, &b) != 3) return false;
    rgb[0] = r / 255.0;
    rgb[1] = g / 255.0;
    rgb[2] = b / 255.0;
    return true;
}

inline Lab LabOf(const double (&rgb)[3])
{
    double lin[3];
    // The matrix below holds for linear light only, so the sRGB curve is undone first.
    for (int i = 0; i < 3; i++)
        lin[i] = rgb[i] <= 0.04045 ? rgb[i] / 12.92 : std::pow((rgb[i] + 0.055) / 1.055, 2.4);
    const double x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047;
    const double y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2];
    const double z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883;
    // Cube root with a straight piece near black; both give 6/29 at t = 216/24389, so there is no
    // jump. Black has f = 16/116, hence L = 0.
    auto f = [](double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

inline double Radians(double degrees)
{
    return degrees * M_PI / 180;
}

inline double DeltaE2000(Lab p, Lab q)
{
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b), cm = (c1 + c2) / 2;
    // Stretches a for dull colours: g is 0.5 when both are grey and nears 0 as chroma grows.
    const double g = 0.5 * (1 - std::sqrt(std::pow(cm, 7) / (std::pow(cm, 7) + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    // Degrees from 0 up to 360; a grey has no hue and gets 0.
    auto hue = [](double b, double a)
    {
        if (a == 0 && b == 0) return 0.0;
        double h = std::atan2(b, a) * 180 / M_PI;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = c2p - c1p;
    // Takes the short way round the circle: hues 350 and 10 give -340, then 20. With a grey on
    // either side it stays 0.
    double dh = 0;
    if (c1p * c2p != 0)
    {
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(Radians(dh / 2));
    const double lm = (p.L + q.L) / 2, cmp = (c1p + c2p) / 2;
    // The mean also crosses 0 correctly: 350 and 10 give 0, not 180. If one colour is grey, its
    // hue is 0 and the sum is simply the other's hue.
    double hm = h1 + h2;
    if (c1p * c2p != 0)
        hm = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2 : (h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2);
    const double t = 1 - 0.17 * std::cos(Radians(hm - 30)) + 0.24 * std::cos(Radians(2 * hm)) +
                     0.32 * std::cos(Radians(3 * hm + 6)) - 0.2 * std::cos(Radians(4 * hm - 63));
    const double dTheta = 30 * std::exp(-std::pow((hm - 275) / 25, 2));
    const double rc = 2 * std::sqrt(std::pow(cmp, 7) / (std::pow(cmp, 7) + std::pow(25.0, 7)));
    const double sl = 1 + 0.015 * std::pow(lm - 50, 2) / std::sqrt(20 + std::pow(lm - 50, 2));
    const double sc = 1 + 0.045 * cmp, sh = 1 + 0.015 * cmp * t;
    // Couples chroma and hue differences around blue: dTheta peaks at 30 where hm is 275 and fades
    // quickly on both sides.
    const double rt = -std::sin(Radians(2 * dTheta)) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

// ΔE between two "#RRGGBB" colours; a text that is not one gives infinity.
inline double DeltaE(const std::string& a, const std::string& b)
{
    double p[3], q[3];
    if (!ParseHex(a, p) || !ParseHex(b, q)) return INFINITY;
    return DeltaE2000(LabOf(p), LabOf(q));
}

} // namespace color_difference
