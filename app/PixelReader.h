#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace salon
{

// The driver's `pixel` over a platform: the sRGB colour at screen pixel (x, y), y from the bottom. The frame is
// drawn on the first read and kept until a frame runs, so sampling many points draws it once.
using PixelRead = std::function<std::optional<std::array<uint8_t, 3>>(int x, int y, std::string& error)>;

// One drawn frame as RGBA8, the top row first.
struct PixelFrame
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};
// The sRGB colour at pixel (x, y), y from the bottom, of a width x height RGBA8 frame (top row first); nullopt,
// with `error` set, off the frame.
std::optional<std::array<uint8_t, 3>> PixelOf(int width, int height, std::span<const uint8_t> rgba, int x, int y,
                                              std::string& error);

// `grab` draws the current frame and reads it back; false (with `error` set) when nothing renders.
PixelRead MakePixelReader(std::function<bool(PixelFrame& frame, std::string& error)> grab);

// Over a platform (the desktop's or the browser's): `platform` gives it (made on first use by the caller if it
// likes), or null with `error` set.
template <class Platform> PixelRead MakePixelReader(std::function<Platform*(std::string& error)> platform)
{
    return MakePixelReader(
        [platform = std::move(platform)](PixelFrame& frame, std::string& error)
        {
            Platform* view = platform(error);
            if (!view) return false;
            view->RenderNow();
            frame.width = view->width();
            frame.height = view->height();
            frame.rgba = view->ReadPixels();
            return true;
        });
}

} // namespace salon
