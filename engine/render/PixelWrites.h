#pragma once

#include "engine/Color.h"

#include <array>
#include <climits>
#include <cstdint>

namespace engine
{

class Texture;

// Many single pixels read and written in one texture, as GetPixel and SetPixel would, without their work for
// every pixel: the texture's own copy of its bytes is taken once (at the first write), a colour's bytes are
// worked out once for a run of the same colour, and the changed rectangle is marked once, by Finish.
class PixelWrites
{
public:
    explicit PixelWrites(Texture& texture);

    Color Read(int x, int y) const; // what GetPixel gives, the writes so far included
    void Write(int x, int y, Color color);
    void Finish(); // marks what was written (see Texture::MarkWritten)

private:
    Texture& texture;
    int w, h;
    const uint8_t* bytes;     // read from: the texture's bytes
    uint8_t* own = nullptr;   // written to: its own, once taken
    Color colour{0, 0, 0, 0}; // the last colour written, and its bytes (clear's to begin with)
    std::array<uint8_t, 4> colourBytes{};
    int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1;
};

} // namespace engine
