#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform
{
class DesktopPlatform;
}

namespace salon
{

// The driver's `pixel` over a platform: the sRGB colour at screen pixel (x, y), y from the bottom. The frame is
// drawn on the first read and kept until a frame runs, so sampling many points draws it once. `platform`
// gives the renderer (made on first use by the caller if it likes), or null with `error` set.
using PixelRead = std::function<std::optional<std::array<uint8_t, 3>>(int x, int y, std::string& error)>;
PixelRead MakePixelReader(std::function<platform::DesktopPlatform*(std::string& error)> platform);

} // namespace salon
