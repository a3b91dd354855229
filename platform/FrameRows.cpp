/*
 * Rewrites a read-back frame row by row as an opaque RGBA picture, flipping the row order and
 * swapping red and blue where the layout asks for it.
 */
#include "platform/FrameRows.h"

#include <bit>
#include <cstddef>
#include <cstring>

namespace platform
{

void ToPictureRows(const uint8_t* in, int width, int height, FrameLayout layout, uint8_t* out)
{
    if (width <= 0 || height <= 0) return;
    const size_t row = static_cast<size_t>(width) * 4, rows = static_cast<size_t>(height);
    for (size_t y = 0; y < rows; y++)
    {
        // Bottom first with 3 rows, output row 0 comes from input row 2.
        const uint8_t* from = in + (layout.bottomFirst ? rows - 1 - y : y) * row;
        uint8_t* to = out + y * row;
        // Handled as little-endian words (bytes B G R A or R G B A) so that the loop vectorises.
        static_assert(std::endian::native == std::endian::little);
        if (layout.bgra)
            for (size_t x = 0; x < row; x += 4)
            {
                uint32_t texel = 0;
                std::memcpy(&texel, from + x, 4);
                // Bytes 10 20 30 40 (hex, B G R A) load as 0x40302010 and become 0xff102030,
                // stored as 30 20 10 ff.
                texel = (texel & 0x0000ff00u) | (texel >> 16 & 0xffu) | (texel & 0xffu) << 16 | 0xff000000u;
                std::memcpy(to + x, &texel, 4);
            }
        else
            for (size_t x = 0; x < row; x += 4)
            {
                uint32_t texel = 0;
                std::memcpy(&texel, from + x, 4);
                texel |= 0xff000000u;
                std::memcpy(to + x, &texel, 4);
            }
    }
}

} // namespace platform
