#include "platform/PngEncoder.h"

#include <cstdint>
#include <cstring>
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

} // namespace

// Every row is filtered by the row above and the stream compressed as runs: on the game's pictures (flat
// fills, gradients) that is about ten times faster than trying every filter with full matching, and smaller.
std::optional<std::vector<unsigned char>> EncodePng(int width, int height, std::span<const uint8_t> rgba)
{
    const size_t row = static_cast<size_t>(width) * 4;
    if ((row + 1) * static_cast<size_t>(height) > UINT32_MAX / 2) return std::nullopt; // beyond zlib's counts
    // Kept for the thread's next picture: a fresh block of this size comes from the kernel zeroed, page by page.
    thread_local std::vector<unsigned char> filtered, packed;
    filtered.resize((row + 1) * static_cast<size_t>(height));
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
    packed.resize(deflateBound(&stream, static_cast<uLong>(filtered.size())));
    stream.next_in = filtered.data();
    stream.avail_in = static_cast<uInt>(filtered.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    const int status = deflate(&stream, Z_FINISH);
    const size_t packedSize = stream.total_out;
    deflateEnd(&stream);
    if (status != Z_STREAM_END) return std::nullopt;

    std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.reserve(png.size() + 3 * 12 + 13 + packedSize); // three chunks of 12 bytes around their data
    std::vector<unsigned char> header;
    AppendBigEndian(header, static_cast<uint32_t>(width));
    AppendBigEndian(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, standard filters, not interlaced
    AppendChunk(png, "IHDR", header.data(), header.size());
    AppendChunk(png, "IDAT", packed.data(), packedSize);
    AppendChunk(png, "IEND", nullptr, 0);
    return png;
}

} // namespace platform
