#include "engine/render/ArtCache.h"

#include "engine/Log.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace engine
{

namespace fs = std::filesystem;

namespace
{

constexpr char MAGIC[8] = {'S', 'A', 'L', 'O', 'N', 'A', 'R', 'T'};

struct Header
{
    char magic[8];
    uint64_t fingerprint; // of the program that drew the picture
    int32_t width, height;
};

// Size and modification time of the running program: a rebuilt program differs in at least one.
uint64_t Fingerprint()
{
    static const uint64_t fingerprint = []
    {
        std::error_code ec;
        const fs::path self = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return uint64_t{0};
        const auto size = fs::file_size(self, ec);
        if (ec) return uint64_t{0};
        const auto time = fs::last_write_time(self, ec).time_since_epoch().count();
        if (ec) return uint64_t{0};
        uint64_t h = 1469598103934665603ull; // FNV-1a over the three numbers
        for (uint64_t part : {static_cast<uint64_t>(size), static_cast<uint64_t>(time)})
            for (int i = 0; i < 8; i++)
                h = (h ^ ((part >> (8 * i)) & 0xff)) * 1099511628211ull;
        return h == 0 ? 1 : h;
    }();
    return fingerprint;
}

fs::path Folder()
{
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg) return fs::path(xdg) / "colour-salon" / "art";
    if (const char* home = std::getenv("HOME"); home && *home)
        return fs::path(home) / ".cache" / "colour-salon" / "art";
    return fs::path();
}

// A file name from a key: letters, digits, '-' and '_' as they are, anything else as its hex code.
fs::path File(const std::string& key)
{
    std::string name;
    for (unsigned char c : key)
    {
        if (std::isalnum(c) || c == '-' || c == '_')
            name += static_cast<char>(c);
        else
        {
            static const char* HEX = "0123456789abcdef";
            name += '.';
            name += HEX[c >> 4];
            name += HEX[c & 15];
        }
    }
    return Folder() / (name + ".rgba");
}

bool Usable(const fs::path& folder)
{
    return Fingerprint() != 0 && !folder.empty();
}

} // namespace

bool ArtCache::Read(const std::string& key, int width, int height, std::span<uint8_t> rgba)
{
    if (!Usable(Folder()) || width < 1 || height < 1) return false;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    if (rgba.size() != bytes) return false;
    std::ifstream in(File(key), std::ios::binary);
    if (!in) return false;
    Header header{};
    if (!in.read(reinterpret_cast<char*>(&header), sizeof(header)) ||
        std::memcmp(header.magic, MAGIC, sizeof(MAGIC)) != 0 || header.fingerprint != Fingerprint() ||
        header.width != width || header.height != height)
        return false;
    // A file cut short fails here: the picture is drawn again and stored whole.
    return static_cast<bool>(in.read(reinterpret_cast<char*>(rgba.data()), static_cast<std::streamsize>(bytes)));
}

void ArtCache::Store(const std::string& key, int width, int height, std::span<const uint8_t> rgba)
{
    const fs::path folder = Folder();
    if (!Usable(folder) || width < 1 || height < 1 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return;
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return;
    // Written beside, then renamed over: a reader (another game or test at the same moment) sees a whole file.
    static std::atomic<int> serial{0};
    const fs::path file = File(key);
    fs::path temporary = file;
    // Formatted in one call: prefixing "." to a string makes GCC 12 report a false -Wrestrict overlap.
    temporary += fmt::format(".{}.{}.tmp", getpid(), serial++);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        Header header{};
        std::memcpy(header.magic, MAGIC, sizeof(MAGIC));
        header.fingerprint = Fingerprint();
        header.width = width;
        header.height = height;
        out.write(reinterpret_cast<const char*>(&header), sizeof(header));
        out.write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
        if (!out)
        {
            Log::Warning("art", "could not keep \"{}\" in {}", key, folder.string());
            out.close();
            fs::remove(temporary, ec);
            return;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) fs::remove(temporary, ec);
}

std::shared_ptr<Texture> ArtCache::Picture(const std::string& key, int width, int height, Texture::PixelSource draw)
{
    width = std::max(width, 1);
    height = std::max(height, 1);
    auto texture = Texture::CreateOnDemand(width, height,
                                           [key, width, height, draw](std::span<uint8_t> rgba)
                                           {
                                               if (Read(key, width, height, rgba)) return;
                                               draw(rgba);
                                               Store(key, width, height, rgba);
                                           });
    texture->name = key;
    return texture;
}

} // namespace engine
