#pragma once

#include "engine/Color.h"

namespace salon
{

// How different two colours look to a person: CIEDE2000 on CIELAB (D65 white, sRGB colours). About 1 is
// the smallest difference most people notice side by side; 2 to 10 reads as "close"; beyond 10 as another
// colour. The game's own colour progress measures channels instead; this is for designers' tools.
class ColorDifference
{
public:
    struct Lab
    {
        double L = 0, a = 0, b = 0;
    };

    // CIELAB of an sRGB colour (channels 0..1, clamped; alpha ignored).
    static Lab ToLab(engine::Color color);
    // CIEDE2000 difference of two CIELAB colours (kL = kC = kH = 1).
    static double DeltaE2000(const Lab& first, const Lab& second);
    static double DeltaE2000(engine::Color first, engine::Color second);
};

} // namespace salon
