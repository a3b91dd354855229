/*
 * Saves RGBA8 pixels as a PNG file. SavePng checks the input, encodes it in memory and passes the
 * bytes to WriteFile, returning a reason on failure; WritePng wraps it and logs the outcome.
 */
#include "platform/PngWriter.h"

#include "engine/Log.h"
#include "platform/PngEncoder.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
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
        // A write may accept fewer bytes than asked, so the loop goes on from done; one
        // interrupted by a signal is simply repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        // A return of zero does not set errno, so a reason is supplied for the message below.
        if (n == 0) errno = ENOSPC;
        if (n <= 0)
        {
            // Taken before close, which may overwrite errno.
            std::string reason = std::strerror(errno);
            ::close(fd);
            return reason;
        }
        done += static_cast<size_t>(n);
    }
    // Some file systems report a failed write only at close.
    if (::close(fd) != 0) return std::strerror(errno);
    return std::nullopt;
}
} // namespace

bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba)
{
    if (std::optional<std::string> error = SavePng(path, width, height, rgba))
    {
        engine::Log::Error("screenshot", "{}", *error);
        return false;
    }
    engine::Log::Info("screenshot", "wrote {} ({}x{})", path, width, height);
    return true;
}

std::optional<std::string> SavePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba)
{
    // The signs are checked before the casts, and the product is formed in size_t rather than int.
    // A 2 x 2 picture needs 16 bytes; a longer buffer is accepted.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return "no picture to write to " + path;
    const std::filesystem::path file(path);
    if (file.has_parent_path())
    {
        std::error_code ec;
        // The error code is not checked: if the folder is missing, opening the file fails and
        // gives the reason.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Encoded in memory, then written with every step checked: a full disk must not pass for a picture.
    std::optional<std::vector<unsigned char>> png = EncodePng(width, height, rgba);
    if (!png) return "cannot encode a picture for " + path;
    if (std::optional<std::string> error = WriteFile(path, *png)) return "cannot write " + path + ": " + *error;
    return std::nullopt;
}

} // namespace platform
