/*
 * Turns resource names into files under the assets folder and reads them whole as text, bytes or
 * pixels. Find does the lookup: it refuses unsuitable names, then tries the endings in order.
 * LoadText and LoadBytes hand the path it finds to ReadAll, and LoadImage decodes what LoadBytes
 * returns. The folder is an override or a default worked out once. ReadFile stands apart: it takes
 * any path, checks the opened file itself, and reports through its error string instead of the
 * log.
 */
#include "engine/Resources.h"

#include "engine/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <limits>
#include <stb/stb_image.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine
{

namespace
{
namespace fs = std::filesystem;

fs::path assetsOverride; // empty: the default

// Whether `path` lies inside the folder `dir` (both absolute, normalised).
bool IsInside(const fs::path& path, const fs::path& dir)
{
    // Compares whole path components, so /a/build2 is not inside /a/build, as a plain string
    // prefix test would have it. Passing both end iterators keeps a path shorter than the folder
    // within bounds.
    auto [end, unused] = std::mismatch(dir.begin(), dir.end(), path.begin(), path.end());
    return end == dir.end();
}

fs::path DefaultAssetsPath()
{
    const fs::path compiled = SALON_ASSETS_DIR;
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Programs of the build tree (the game, tests, tools) read the source tree's assets, so edits show at once.
    if (ec || IsInside(exe.lexically_normal(), fs::path(SALON_BUILD_DIR).lexically_normal())) return compiled;
    // An installed game reads its own copy: beside the executable wherever the prefix was moved
    // (bin/../share/colour-salon/assets), else under the prefix it was built for.
    for (const fs::path& installed : {(exe.parent_path() / SALON_ASSETS_FROM_BIN).lexically_normal(),
                                      fs::path(SALON_INSTALLED_ASSETS_DIR)})
        if (fs::is_directory(installed, ec)) return installed;
    return compiled;
}

bool IsRefused(const std::string& name)
{
    // Any ".." is refused, even inside a file name such as "a..b", which keeps the test simple. A
    // NUL would end the path early once it reaches the system as a C string.
    return name.empty() || name.front() == '/' || name.find("..") != std::string::npos ||
           name.find('\\') != std::string::npos || name.find('\0') != std::string::npos;
}

std::optional<fs::path> Find(const std::string& name, std::initializer_list<const char*> endings, bool logMiss)
{
    if (IsRefused(name))
    {
        Log::Error("resources", "refused path {}", name);
        return std::nullopt;
    }
    fs::path base = Resources::AssetsPath();
    std::error_code ec;
    // With no endings given, the name is taken as complete and tried as it stands.
    if (endings.size() == 0)
    {
        fs::path file = base / name;
        if (fs::is_regular_file(file, ec)) return file;
    }
    for (const char* ending : endings)
    {
        fs::path file = base / (name + ending);
        // The error-code overload does not throw: a file that is missing or cannot be examined
        // counts as no match, and the next ending gets its turn.
        if (fs::is_regular_file(file, ec)) return file;
    }
    if (logMiss) Log::Error("resources", "no resource {}", name);
    return std::nullopt;
}

// The whole file in one read (sounds and pictures are megabytes; a growing copy per chunk shows at start-up).
template <class Bytes> std::optional<Bytes> ReadAll(const fs::path& file, const std::string& name)
{
    // Opened at the end, so that tellg gives the size before anything is read.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
    Bytes bytes;
    if (size > 0)
    {
        bytes.resize(static_cast<size_t>(size));
        in.seekg(0);
        in.read(reinterpret_cast<char*>(bytes.data()), size);
    }
    // A read that comes up short sets the stream's fail state and is caught here. An empty file is
    // no failure: its size is 0, the read is skipped and empty bytes are returned.
    if (!in || size < 0)
    {
        Log::Error("resources", "cannot read {}", name);
        return std::nullopt;
    }
    return bytes;
}
} // namespace

fs::path Resources::AssetsPath()
{
    // Tested on every call, so an override can be set or dropped at any time, while the default
    // below is searched for and logged only once.
    if (!assetsOverride.empty()) return assetsOverride;
    static const fs::path defaultPath = []
    {
        fs::path path = DefaultAssetsPath();
        Log::Info("resources", "assets in {}", path.string());
        return path;
    }();
    return defaultPath;
}

void Resources::SetAssetsPath(const std::string& path)
{
    assetsOverride = path;
}

std::optional<fs::path> Resources::Resolve(const std::string& name, std::initializer_list<const char*> endings)
{
    return Find(name, endings, true);
}

bool Resources::Exists(const std::string& name, std::initializer_list<const char*> endings)
{
    return Find(name, endings, false).has_value();
}

std::optional<std::string> Resources::LoadText(const std::string& name)
{
    // The ending is left off the name: "game_data" finds game_data.json, or game_data.txt if there
    // is no .json.
    auto file = Resolve(name, {".json", ".txt"});
    if (!file) return std::nullopt;
    return ReadAll<std::string>(*file, name);
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(const std::string& name,
                                                         std::initializer_list<const char*> endings)
{
    auto file = Resolve(name, endings);
    if (!file) return std::nullopt;
    return ReadAll<std::vector<uint8_t>>(*file, name);
}

std::optional<Resources::Image> Resources::LoadImage(const std::string& name)
{
    auto bytes = LoadBytes(name, {".png"});
    if (!bytes) return std::nullopt;
    // The decoder takes the length as an int, so a larger size would be cut by the cast below.
    if (bytes->size() > static_cast<size_t>(std::numeric_limits<int>::max()))
    {
        Log::Error("resources", "cannot decode {}: file too large", name);
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (!pixels)
    {
        Log::Error("resources", "cannot decode {}: {}", name, stbi_failure_reason());
        return std::nullopt;
    }
    Image image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so the product is not computed in int.
    size_t size = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    image.rgba.assign(pixels, pixels + size);
    // The decoder allocated these pixels, and the image has its own copy by now.
    stbi_image_free(pixels);
    return image;
}

std::optional<std::string> Resources::ReadFile(const fs::path& file, std::string& error)
{
    // Non-blocking open: a FIFO without a writer would otherwise hang here before fstat could refuse it.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
    {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return std::nullopt;
    }
    // Closes the descriptor on every return from here on.
    struct FdCloser
    {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info
    {
    };
    // Asks about the open descriptor, not the path, so the checks apply to the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0)
    {
        error = std::string("cannot be read: ") + std::strerror(errno);
        return std::nullopt;
    }
    if (S_ISDIR(info.st_mode))
    {
        error = "is a directory, not a file";
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode))
    {
        error = "is not a regular file";
        return std::nullopt;
    }
    if (static_cast<unsigned long long>(info.st_size) > MAX_FILE_BYTES)
    {
        error = "is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB";
        return std::nullopt;
    }
    std::string text;
    char buffer[65536];
    for (;;)
    {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data came; nothing is lost by asking again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
        {
            error = std::string("cannot be read: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        // The size checked earlier may be out of date: a file can grow while it is read, so the
        // limit is kept here as well.
        if (text.size() + static_cast<size_t>(n) > MAX_FILE_BYTES)
        {
            error = "is larger than " + std::to_string(MAX_FILE_BYTES >> 20) + " MiB";
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    // Success leaves no message from an earlier call behind.
    error.clear();
    return text;
}

} // namespace engine
