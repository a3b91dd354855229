#include "platform/PngWriter.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <stb/stb_image_write.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace platform
{

namespace
{
// Writes all of `bytes` to `path`; the reason when any step fails.
std::optional<std::string> WriteFile(const std::string& path, const std::vector<unsigned char>& bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    size_t done = 0;
    while (done < bytes.size())
    {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = ENOSPC;
        if (n <= 0)
        {
            std::string reason = std::strerror(errno);
            ::close(fd);
            return reason;
        }
        done += static_cast<size_t>(n);
    }
    if (::close(fd) != 0) return std::strerror(errno);
    return std::nullopt;
}
} // namespace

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
    // Encoded in memory, then written with every step checked: a full disk must not pass for a picture.
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size)
    {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        out->insert(out->end(), static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size);
    };
    if (!stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) || png.empty())
    {
        engine::Log::Error("screenshot", "cannot encode a picture for {}", path);
        return false;
    }
    if (std::optional<std::string> error = WriteFile(path, png))
    {
        engine::Log::Error("screenshot", "cannot write {}: {}", path, *error);
        return false;
    }
    engine::Log::Info("screenshot", "wrote {} ({}x{})", path, width, height);
    return true;
}

} // namespace platform
