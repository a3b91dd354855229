/*
 * Finds one pixel's colour in a frame whose rows run from the top, and wraps a frame grabber so
 * that reads within one engine frame share its pixels.
 */
#include "app/PixelReader.h"

#include "engine/Time.h"

#include <fmt/format.h>
#include <memory>

namespace salon
{

std::optional<std::array<uint8_t, 3>> PixelOf(int width, int height, std::span<const uint8_t> rgba, int x, int y,
                                              std::string& error)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
    {
        error = fmt::format("({}, {}) is off the screen ({} x {})", x, y, width, height);
        return std::nullopt;
    }
    // The rows are flipped here: in a 4 x 3 frame, (1, 0) lies in the last stored row, at byte (2
    // * 4 + 1) * 4 = 36.
    const size_t at = (static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    if (at + 3 > rgba.size())
    {
        error = "the frame could not be read";
        return std::nullopt;
    }
    return std::array<uint8_t, 3>{rgba[at], rgba[at + 1], rgba[at + 2]};
}

PixelRead MakePixelReader(std::function<bool(PixelFrame& frame, std::string& error)> grab)
{
    struct Grab
    {
        int frame = -1; // engine frame the pixels show; -1: none yet
        PixelFrame pixels;
    };
    auto kept = std::make_shared<Grab>();
    return [grab = std::move(grab), kept](int x, int y, std::string& error) -> std::optional<std::array<uint8_t, 3>>
    {
        if (kept->frame != engine::Time::frameCount)
        {
            if (!grab(kept->pixels, error)) return std::nullopt;
            // Marked after the grab has worked, so a failed grab is tried again at the next read.
            kept->frame = engine::Time::frameCount;
        }
        const PixelFrame& f = kept->pixels;
        return PixelOf(f.width, f.height, f.rgba, x, y, error);
    };
}

} // namespace salon
