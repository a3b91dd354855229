#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace engine
{

// Resources by path under the assets folder: "game_data" (a text resource), "Texture/" + name,
// "Model/" + name, each tried with a fixed list of file endings. A name that would leave the
// folder (absolute, containing "..", or a backslash) is refused with a log line, as a missing one is.
class Resources
{
public:
    // Decoded pixels, rows from the top of the picture, 4 bytes (RGBA) per pixel.
    struct Image
    {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba; // width * height * 4 bytes
    };

    // The assets folder: the one set; else, for programs of the build tree, the source tree's; else an
    // installed copy (bin/../share/colour-salon/assets beside the executable, or under the install prefix).
    static std::filesystem::path AssetsPath();
    // An installed copy of the assets; an empty path returns to the default.
    static void SetAssetsPath(const std::string& path);

    // The first existing file `name` + ending; logs and returns nullopt when refused or missing.
    static std::optional<std::filesystem::path> Resolve(const std::string& name,
                                                        std::initializer_list<const char*> endings);
    // Like Resolve, without logging a miss (a refused name is still logged).
    static bool Exists(const std::string& name, std::initializer_list<const char*> endings);

    // A text resource, tried as .json then .txt.
    static std::optional<std::string> LoadText(const std::string& name);
    static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& name,
                                                         std::initializer_list<const char*> endings);
    // A picture (.png), decoded to RGBA8.
    static std::optional<Image> LoadImage(const std::string& name);

    // A file named by the user (not under the assets folder), read whole. Only a regular file of at most
    // MAX_FILE_BYTES is read; a FIFO or a device would block or never end. On failure nullopt, and `error`
    // says why ("is a directory", "cannot be opened: Permission denied", ...).
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string& error);
    static constexpr size_t MAX_FILE_BYTES = 64u << 20;
};

} // namespace engine
