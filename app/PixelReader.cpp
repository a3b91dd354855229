#include "app/PixelReader.h"

#include "engine/Time.h"
#include "platform/DesktopPlatform.h"

#include <fmt/format.h>
#include <memory>
#include <vector>

namespace salon
{

PixelRead MakePixelReader(std::function<platform::DesktopPlatform*(std::string& error)> platform)
{
    struct Grab
    {
        int frame = -1; // engine frame the pixels show; -1: none yet
        int width = 0, height = 0;
        std::vector<uint8_t> rgba; // top row first
    };
    auto grab = std::make_shared<Grab>();
    return [platform = std::move(platform), grab](int x, int y,
                                                  std::string& error) -> std::optional<std::array<uint8_t, 3>>
    {
        platform::DesktopPlatform* view = platform(error);
        if (!view) return std::nullopt;
        if (grab->frame != engine::Time::frameCount)
        {
            view->RenderNow();
            grab->width = view->width();
            grab->height = view->height();
            grab->rgba = view->ReadPixels();
            grab->frame = engine::Time::frameCount;
        }
        if (x < 0 || y < 0 || x >= grab->width || y >= grab->height)
        {
            error = fmt::format("({}, {}) is off the screen ({} x {})", x, y, grab->width, grab->height);
            return std::nullopt;
        }
        const size_t at =
            (static_cast<size_t>(grab->height - 1 - y) * static_cast<size_t>(grab->width) + static_cast<size_t>(x)) * 4;
        if (at + 3 > grab->rgba.size())
        {
            error = "the frame could not be read";
            return std::nullopt;
        }
        return std::array<uint8_t, 3>{grab->rgba[at], grab->rgba[at + 1], grab->rgba[at + 2]};
    };
}

} // namespace salon
