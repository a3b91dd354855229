#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform
{
class DesktopPlatform;
}

namespace salon
{

// One drawn and read frame, kept until a frame runs: a picture and the pixels sampled from it share one
// drawing.
struct FrameGrab
{
    int frame = -1; // engine frame the pixels show; -1: none yet
    int width = 0, height = 0;
    std::vector<uint8_t> rgba; // top row first

    // Draws and reads the current frame unless it is the one kept.
    void Take(platform::DesktopPlatform& view);
};

// The driver's `pixel` over a platform: the sRGB colour at screen pixel (x, y), y from the bottom. The frame is
// drawn on the first read and kept until a frame runs, so sampling many points draws it once. `platform`
// gives the renderer (made on first use by the caller if it likes), or null with `error` set. `grab` may be
// shared with whoever else reads the frame.
using PixelRead = std::function<std::optional<std::array<uint8_t, 3>>(int x, int y, std::string& error)>;
PixelRead MakePixelReader(std::function<platform::DesktopPlatform*(std::string& error)> platform,
                          std::shared_ptr<FrameGrab> grab = nullptr);

} // namespace salon
