/*
 * Encodes RGBA8 pixels as a PNG in memory, collecting the pieces stb_image_write hands to a
 * callback.
 */
#include "platform/PngEncoder.h"

#include <stb/stb_image_write.h>

namespace platform
{

std::optional<std::vector<unsigned char>> EncodePng(int width, int height, std::span<const uint8_t> rgba)
{
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size)
    {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    // The stride is width * 4, so rows must be packed without padding: 10x10 pixels need 400
    // bytes.
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) || png.empty())
        return std::nullopt;
    return png;
}

} // namespace platform
