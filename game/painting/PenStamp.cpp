/*
 * Prepares a brush once and then stamps it into textures cheaply. From scans the mask row by row
 * into column runs and converts the normals to bytes; Paint maps stamp columns and rows to pixels
 * through Target, clips the runs to the columns that land inside, and writes colour and relief at
 * the same pixels. Paint leaves the stamp unchanged, so one stamp can serve many calls, and it
 * reports the touched rectangle to the textures only after the last write.
 */
#include "game/painting/PenStamp.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>

namespace salon
{

namespace
{

// Target index of stamp position `i` along one axis starting at `start`, or -1 outside [0, size): the
// truncation toward zero of the float position, exactly as a pixel-by-pixel writer computes it.
int Target(float start, int i, int size)
{
    const float at = start + static_cast<float>(i);
    // Positions between -1 and 0 truncate to 0, so a start of -0.5 sends both i = 0 and i = 1 to
    // pixel 0. Testing before the cast also keeps out-of-range floats away from the int
    // conversion.
    if (at <= -1.0f || at >= static_cast<float>(size)) return -1;
    return static_cast<int>(at);
}

} // namespace

PenStamp PenStamp::From(std::span<const engine::Color> mask, std::span<const engine::Color> normals, int w, int h)
{
    PenStamp stamp;
    if (w <= 0 || h <= 0) return stamp;
    const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h);
    // w and h are still 0 here, so a rejected input returns a stamp that empty() recognises.
    if (mask.size() < size || normals.size() < size) return stamp;
    stamp.w = w;
    stamp.h = h;
    stamp.normalRgba.resize(size * 4);
    for (size_t e = 0; e < size; e++)
    {
        const std::array<uint8_t, 4> rgba = engine::Texture::ToRgba8(normals[e]);
        std::memcpy(&stamp.normalRgba[e * 4], rgba.data(), 4);
    }
    stamp.rowRuns.reserve(static_cast<size_t>(h) + 1);
    for (int k = 0; k < h; k++)
    {
        // Row k starts at the current run count. A row 0 1 1 0 1 yields the runs [1, 3) and [4, 5)
        // and adds 3 to brushPixels; a row without brush adds none, so its start equals the next
        // row's.
        stamp.rowRuns.push_back(static_cast<uint32_t>(stamp.runs.size()));
        const size_t row = static_cast<size_t>(k) * static_cast<size_t>(w);
        int i = 0;
        while (i < w)
        {
            while (i < w && mask[row + static_cast<size_t>(i)].r < 0.5f)
                i++;
            const int begin = i;
            // The exact negation of the test above: a NaN mask value counts as brush, and every
            // column is consumed by one of the two loops. With >= 0.5 a NaN would stop both and
            // the scan would never end.
            while (i < w && !(mask[row + static_cast<size_t>(i)].r < 0.5f))
                i++;
            if (i > begin)
            {
                stamp.runs.push_back({begin, i});
                stamp.brushPixels += i - begin;
            }
        }
    }
    // The closing entry lets Paint read rowRuns[k + 1] for the last row too.
    stamp.rowRuns.push_back(static_cast<uint32_t>(stamp.runs.size()));
    return stamp;
}

int PenStamp::Paint(engine::Texture& colorTex, engine::Texture* normalTex, int width, int height,
                    engine::Vector2 pixelUV, engine::Color color) const
{
    if (empty()) return 0;
    // The texture's own size bounds every write, whatever size the caller names.
    width = std::min(width, colorTex.width());
    height = std::min(height, colorTex.height());
    // A relief texture too small for the clipped area is dropped as a whole; the colour is still
    // painted.
    if (normalTex && (normalTex->width() < width || normalTex->height() < height)) normalTex = nullptr;
    // Corner of the stamp at column 0, row 0: a width of 4 centred on x = 10 starts at 8 and
    // covers pixels 8 to 11.
    const float left = pixelUV.x - static_cast<float>(w) * 0.5f;
    const float bottom = pixelUV.y - static_cast<float>(h) * 0.5f;
    // NaN would pass both range tests in Target and reach the int cast.
    if (!std::isfinite(left) || !std::isfinite(bottom)) return 0;

    // The columns hit: usually one run of consecutive pixels, which rows can then copy as a block. A stamp
    // over the left edge (two columns landing on pixel 0) or a rounding step goes pixel by pixel.
    int firstIn = -1, lastIn = -1;
    // Positions never decrease as i grows, so the columns inside form one unbroken range and its
    // two ends describe it.
    for (int i = 0; i < w; i++)
        if (Target(left, i, width) >= 0)
        {
            if (firstIn < 0) firstIn = i;
            lastIn = i;
        }
    if (firstIn < 0) return 0;
    const int firstPx = Target(left, firstIn, width);
    bool consecutive = true;
    for (int i = firstIn; i <= lastIn && consecutive; i++)
        consecutive = Target(left, i, width) == firstPx + (i - firstIn);

    const std::array<uint8_t, 4> rgba = engine::Texture::ToRgba8(color);
    uint32_t colour32;
    std::memcpy(&colour32, rgba.data(), 4);
    int written = 0;
    int x0 = INT_MAX, x1 = -1, y0 = INT_MAX, y1 = -1;
    uint8_t* colourBytes = colorTex.PixelBytes();
    uint8_t* normalBytes = normalTex ? normalTex->PixelBytes() : nullptr;
    for (int k = 0; k < h; k++)
    {
        const int py = Target(bottom, k, height);
        if (py < 0) continue;
        // The row stride is the texture's own width, not the clipped one; the relief texture may
        // have a different stride.
        uint8_t* colourRow = colourBytes + static_cast<size_t>(py) * static_cast<size_t>(colorTex.width()) * 4;
        uint8_t* normalRow =
            normalBytes ? normalBytes + static_cast<size_t>(py) * static_cast<size_t>(normalTex->width()) * 4 : nullptr;
        const uint8_t* stampNormals = &normalRgba[static_cast<size_t>(k) * static_cast<size_t>(w) * 4];
        for (uint32_t r = rowRuns[static_cast<size_t>(k)]; r < rowRuns[static_cast<size_t>(k) + 1]; r++)
        {
            const int begin = std::max(runs[r].begin, firstIn), end = std::min(runs[r].end, lastIn + 1);
            if (begin >= end) continue;
            if (consecutive)
            {
                // With firstIn = 2 and firstPx = 0, a run [0, 5) is clipped to [2, 5) and fills
                // pixels 0 to 2.
                const int px = firstPx + (begin - firstIn), n = end - begin;
                uint8_t* to = colourRow + static_cast<size_t>(px) * 4;
                for (int j = 0; j < n; j++)
                    std::memcpy(to + static_cast<size_t>(j) * 4, &colour32, 4);
                if (normalRow)
                    std::memcpy(normalRow + static_cast<size_t>(px) * 4, stampNormals + static_cast<size_t>(begin) * 4,
                                static_cast<size_t>(n) * 4);
                x0 = std::min(x0, px);
                x1 = std::max(x1, px + n - 1);
                written += n;
            }
            else
                for (int i = begin; i < end; i++)
                {
                    const int px = Target(left, i, width);
                    if (px < 0) continue;
                    std::memcpy(colourRow + static_cast<size_t>(px) * 4, &colour32, 4);
                    if (normalRow)
                        std::memcpy(normalRow + static_cast<size_t>(px) * 4, stampNormals + static_cast<size_t>(i) * 4,
                                    4);
                    x0 = std::min(x0, px);
                    x1 = std::max(x1, px);
                    // Counts writes: two columns landing on one pixel count twice, and the later
                    // column's relief stays.
                    written++;
                }
            y0 = std::min(y0, py);
            y1 = std::max(y1, py);
        }
    }
    if (written == 0) return 0;
    // x1 and y1 are inclusive, hence the + 1: x from 8 to 11 is 4 wide.
    const engine::PixelRect rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    colorTex.MarkWritten(rect);
    if (normalTex) normalTex->MarkWritten(rect);
    return written;
}

} // namespace salon
