#pragma once

#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace engine
{

// Pictures made in code, kept on disk between runs so that a start does not draw them again: the RGBA8 bytes
// of one texture per key, in $XDG_CACHE_HOME/colour-salon/art (else ~/.cache/colour-salon/art). Every entry
// carries the fingerprint of the program that drew it, so a rebuilt program, whose drawing code may have
// changed, draws and stores its pictures afresh. Without a cache folder nothing is kept and nothing fails.
class ArtCache
{
public:
    // Fills `rgba` (4 * width * height bytes) with the picture stored under `key` by this same program at this
    // size; false, with `rgba` in any state, when there is none.
    static bool Read(const std::string& key, int width, int height, std::span<uint8_t> rgba);
    // Keeps a width x height picture's RGBA8 bytes under `key` (replacing what was there; written whole or
    // not at all).
    static void Store(const std::string& key, int width, int height, std::span<const uint8_t> rgba);

    // A picture made in code, as an on-demand texture named `key`: when its bytes are wanted they are read
    // from the cache, or made by `draw` and stored, so a machine draws each picture once per program.
    static std::shared_ptr<Texture> Picture(const std::string& key, int width, int height, Texture::PixelSource draw);
};

} // namespace engine
