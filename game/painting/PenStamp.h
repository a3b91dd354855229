#pragma once

#include "engine/Color.h"
#include "engine/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine
{
class Texture;
}

namespace salon
{

// One canvas stamp made ready for painting: the brush as runs of columns per row and the relief as RGBA8
// bytes, so that a stamp writes whole rows instead of converting colours pixel by pixel.
class PenStamp
{
public:
    // From a w x h mask (red >= 0.5 = brush) and normals of the same layout, element i + k * w.
    // Empty (paints nothing) when a size is below 1 or a span is too short.
    static PenStamp From(std::span<const engine::Color> mask, std::span<const engine::Color> normals, int w, int h);

    // Writes the stamp centred on pixelUV into the canvas pair: `color` into colorTex and the stamp's relief
    // into normalTex (when there is one) wherever the brush is and the pixel lies inside width x height.
    // A pixel's column is the truncation toward zero of its position, so a column at -0.5 lands on 0 and one
    // at -1 is outside. Both textures get one dirty rectangle around what was written; the caller Applies.
    // Returns the number of pixels written.
    int Paint(engine::Texture& colorTex, engine::Texture* normalTex, int width, int height, engine::Vector2 pixelUV,
              engine::Color color) const;

    int width() const { return w; }
    int height() const { return h; }
    bool empty() const { return w <= 0 || h <= 0; }
    // Brush pixels of the stamp (what one unclipped stamp writes).
    int pixels() const { return brushPixels; }

private:
    struct Run
    {
        int begin = 0, end = 0; // stamp columns [begin, end)
    };

    int w = 0, h = 0;
    int brushPixels = 0;
    std::vector<Run> runs;           // brush runs, row by row
    std::vector<uint32_t> rowRuns;   // row k's runs are runs[rowRuns[k]] .. runs[rowRuns[k + 1]]
    std::vector<uint8_t> normalRgba; // RGBA8, 4 * w * h, element i + k * w
};

} // namespace salon
