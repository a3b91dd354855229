#include "platform/PngWriter.h"

#include "engine/Log.h"

#include <filesystem>
#include <stb/stb_image_write.h>
#include <system_error>

namespace platform
{

bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba)
{
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
    {
        engine::Log::Error("screenshot", "no picture to write to {}", path);
        return false;
    }
    const std::filesystem::path file(path);
    if (file.has_parent_path())
    {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
    {
        engine::Log::Error("screenshot", "cannot write {}", path);
        return false;
    }
    engine::Log::Info("screenshot", "wrote {} ({}x{})", path, width, height);
    return true;
}

} // namespace platform
