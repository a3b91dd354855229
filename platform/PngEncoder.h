#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform
{

// The bytes of a PNG file of RGBA8 pixels (top row first, `width` * `height` * 4 of them); nullopt when it
// cannot be encoded. The desktop's encoder is zlib's; the browser's is stb's.
std::optional<std::vector<unsigned char>> EncodePng(int width, int height, std::span<const uint8_t> rgba);

} // namespace platform
