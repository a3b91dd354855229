/*
 * Measures the visible difference of two colours without keeping state. The colour overload
 * converts both through ToLab, which undoes the sRGB curve and scales to the white point, then
 * hands them to the Lab overload. There, lightness, chroma and hue differences are weighted
 * separately and joined; swapping the two colours gives the same result.
 */
#include "game/painting/ColorDifference.h"

#include <algorithm>
#include <cmath>

namespace salon
{

namespace
{
constexpr double PI = 3.14159265358979323846;

double Linear(float channel)
{
    const double c = std::clamp(static_cast<double>(channel), 0.0, 1.0);
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LabF(double t)
{
    constexpr double E = 216.0 / 24389.0, K = 24389.0 / 27.0;
    // The branches meet at E, where both give 6/29, so there is no jump. Black takes the linear
    // one and gets 16/116, which ToLab turns into L = 0.
    return t > E ? std::cbrt(t) : (K * t + 16.0) / 116.0;
}

double Degrees(double radians)
{
    return radians * 180.0 / PI;
}

double Radians(double degrees)
{
    return degrees * PI / 180.0;
}

// Hue angle in degrees 0..360 (0 for a neutral).
double Hue(double b, double a)
{
    if (a == 0 && b == 0) return 0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0 ? h + 360.0 : h;
}
} // namespace

ColorDifference::Lab ColorDifference::ToLab(engine::Color color)
{
    const double r = Linear(color.r), g = Linear(color.g), b = Linear(color.b);
    // sRGB to XYZ, relative to the D65 white.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ColorDifference::DeltaE2000(const Lab& first, const Lab& second)
{
    const double c1 = std::hypot(first.a, first.b), c2 = std::hypot(second.a, second.b);
    const double meanC = (c1 + c2) / 2.0;
    const double meanC7 = std::pow(meanC, 7.0);
    // Falls from 0.5 for greys toward 0 for vivid colours. It stretches the a axis, so chroma and
    // hue must be computed after it.
    const double g = 0.5 * (1.0 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * first.a, a2 = (1.0 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b), cp2 = std::hypot(a2, second.b);
    const double hp1 = Hue(first.b, a1), hp2 = Hue(second.b, a2);

    const double dL = second.L - first.L;
    const double dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0)
    {
        dh = hp2 - hp1;
        // Takes the short way round the circle: hues 350 and 10 give -340, which becomes 20.
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

    const double meanL = (first.L + second.L) / 2.0;
    const double meanCp = (cp1 + cp2) / 2.0;
    double meanH = hp1 + hp2;
    // A neutral has hue 0, so the unhalved sum is simply the other colour's hue.
    if (cp1 * cp2 != 0)
    {
        // Hues 340 and 10 lie across the zero point: their sum 350 gives (350 + 360) / 2 = 355,
        // not 175.
        if (std::abs(hp1 - hp2) <= 180)
            meanH /= 2.0;
        else
            meanH = hp1 + hp2 < 360 ? (meanH + 360) / 2.0 : (meanH - 360) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(meanH - 30)) + 0.24 * std::cos(Radians(2 * meanH)) +
                     0.32 * std::cos(Radians(3 * meanH + 6)) - 0.20 * std::cos(Radians(4 * meanH - 63));
    const double dTheta = 30.0 * std::exp(-std::pow((meanH - 275.0) / 25.0, 2.0));
    const double meanCp7 = std::pow(meanCp, 7.0);
    const double rc = 2.0 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7.0)));
    const double l50 = (meanL - 50.0) * (meanL - 50.0);
    // Equals 1 at mean lightness 50 and grows to about 1.75 at 100, so equal lightness steps count
    // less near black or white.
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * meanCp;
    const double sh = 1.0 + 0.015 * meanCp * t;
    // Zero or negative, and noticeable only for vivid colours with a mean hue near 275, where
    // dTheta peaks.
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    const double l = dL / sl, c = dC / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double ColorDifference::DeltaE2000(engine::Color first, engine::Color second)
{
    return DeltaE2000(ToLab(first), ToLab(second));
}

} // namespace salon
