#pragma once

#include <memory>
#include <string>

namespace engine
{

class Texture;

// Pictures made in code, kept on disk between runs so that a start does not draw them again: the RGBA8 bytes
// of one texture per key, in $XDG_CACHE_HOME/colour-salon/art (else ~/.cache/colour-salon/art). Every entry
// carries the fingerprint of the program that drew it, so a rebuilt program, whose drawing code may have
// changed, draws and stores its pictures afresh. Without a cache folder nothing is kept and nothing fails.
class ArtCache
{
public:
    // The texture stored under `key` by this same program, at this size; null when there is none.
    static std::shared_ptr<Texture> Load(const std::string& key, int width, int height);
    // Keeps the texture's bytes under `key` (replacing what was there; written whole or not at all).
    static void Store(const std::string& key, const Texture& texture);
};

} // namespace engine
