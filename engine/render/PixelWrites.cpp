/*
 * Reads and writes texels through raw pointers into the texture's bytes. Reads start on whatever
 * bytes the texture currently holds; the first write switches both pointers to its own. Writes
 * grow one bounding box, which Finish reports and resets.
 */
#include "engine/render/PixelWrites.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <cstring>

namespace engine
{

PixelWrites::PixelWrites(Texture& texture)
    : texture(texture), w(texture.width()), h(texture.height()), bytes(texture.data().data())
{
}

Color PixelWrites::Read(int x, int y) const
{
    if (x < 0 || y < 0 || x >= w || y >= h) return Color::clear();
    return Texture::FromRgba8(bytes + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4);
}

void PixelWrites::Write(int x, int y, Color color)
{
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    if (!own)
    {
        // Taking its own bytes can copy them out of a block shared with clones, so reads must
        // follow or they would miss the writes.
        own = texture.PixelBytes();
        bytes = own;
    }
    // Exactly the same channels (Color's == allows a little): nearby colours can round to other bytes.
    if (color.r != colour.r || color.g != colour.g || color.b != colour.b || color.a != colour.a)
    {
        colour = color;
        colourBytes = Texture::ToRgba8(color);
    }
    std::memcpy(own + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4,
                colourBytes.data(), 4);
    x0 = std::min(x0, x);
    y0 = std::min(y0, y);
    x1 = std::max(x1, x);
    y1 = std::max(y1, y);
}

void PixelWrites::Finish()
{
    if (x1 < x0) return;
    // Both corners are inclusive: writes at x = 3 and x = 7 give a width of 5.
    texture.MarkWritten({x0, y0, x1 - x0 + 1, y1 - y0 + 1});
    x0 = y0 = INT_MAX;
    x1 = y1 = -1;
}

} // namespace engine
