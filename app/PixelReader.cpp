#include "app/PixelReader.h"

#include "engine/Time.h"
#include "platform/DesktopPlatform.h"

#include <fmt/format.h>
#include <memory>
#include <vector>

namespace salon
{

void FrameGrab::Take(platform::DesktopPlatform& view)
{
    if (frame == engine::Time::frameCount) return;
    view.RenderNow();
    width = view.width();
    height = view.height();
    rgba = view.ReadPixels();
    frame = engine::Time::frameCount;
}

PixelRead MakePixelReader(std::function<platform::DesktopPlatform*(std::string& error)> platform,
                          std::shared_ptr<FrameGrab> grab)
{
    if (!grab) grab = std::make_shared<FrameGrab>();
    return [platform = std::move(platform), grab](int x, int y,
                                                  std::string& error) -> std::optional<std::array<uint8_t, 3>>
    {
        platform::DesktopPlatform* view = platform(error);
        if (!view) return std::nullopt;
        grab->Take(*view);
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
