#include "platform/PngWriter.h"

#include "engine/Log.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace platform
{

namespace
{
void AppendBigEndian(std::vector<unsigned char>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(value >> shift));
}

// One chunk: length, type, data, and the CRC of type and data.
void AppendChunk(std::vector<unsigned char>& out, const char (&type)[5], const unsigned char* data, size_t size)
{
    AppendBigEndian(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    AppendBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// An RGBA8 PNG. Every row is filtered by the row above and the stream compressed as runs: on the game's
// pictures (flat fills, gradients) that is about ten times faster than trying every filter with full
// matching, and smaller.
std::optional<std::vector<unsigned char>> EncodePng(int width, int height, std::span<const uint8_t> rgba)
{
    const size_t row = static_cast<size_t>(width) * 4;
    if ((row + 1) * static_cast<size_t>(height) > UINT32_MAX / 2) return std::nullopt; // beyond zlib's counts
    std::vector<unsigned char> filtered((row + 1) * static_cast<size_t>(height));
    for (size_t y = 0; y < static_cast<size_t>(height); y++)
    {
        unsigned char* out = filtered.data() + y * (row + 1);
        const uint8_t* line = rgba.data() + y * row;
        out[0] = 2; // "up"
        if (y == 0)
            std::memcpy(out + 1, line, row);
        else
            for (size_t i = 0; i < row; i++)
                out[1 + i] = static_cast<unsigned char>(line[i] - line[i - row]);
    }
    z_stream stream{};
    if (deflateInit2(&stream, 1, Z_DEFLATED, 15, 8, Z_RLE) != Z_OK) return std::nullopt;
    std::vector<unsigned char> packed(deflateBound(&stream, static_cast<uLong>(filtered.size())));
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;

    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    AppendBigEndian(header, static_cast<uint32_t>(width));
    AppendBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, standard filters, not interlaced
    AppendChunk(png, "IHDR", header.data(), header.size());
    AppendChunk(png, "IDAT", packed.data(), packed.size());
    AppendChunk(png, "IEND", nullptr, 0);
    return png;
}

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
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return "no picture to write to " + path;
    const std::filesystem::path file(path);
    if (file.has_parent_path())
    {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // Encoded in memory, then written with every step checked: a full disk must not pass for a picture.
    std::optional<std::vector<unsigned char>> png = EncodePng(width, height, rgba);
    if (!png) return "cannot encode a picture for " + path;
    if (std::optional<std::string> error = WriteFile(path, *png)) return "cannot write " + path + ": " + *error;
    return std::nullopt;
}

} // namespace platform
