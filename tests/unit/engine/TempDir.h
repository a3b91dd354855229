#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

// A fresh folder under the system's temporary folder, removed with everything in it at the end of scope.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "salon-test-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data())) dir = made;
    }
    ~TempDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return dir; }
    std::string operator/(const std::string& name) const { return (dir / name).string(); }

    // Writes `text` to `name` under the folder, creating the folders on the way.
    void Write(const std::string& name, const std::string& text) const
    {
        std::filesystem::path file = dir / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(dir / name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private:
    std::filesystem::path dir;
};
