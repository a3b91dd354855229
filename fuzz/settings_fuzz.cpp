// The settings reader on hostile files: the input is the whole settings file of a data folder, read as the
// game reads it at start, then its saved items text as the player store parses it.
#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "game/core/DataCenter.h"
#include "game/core/G.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
std::filesystem::path folder;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "salon-fuzz-settings-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    folder = pattern;
    engine::Log::SetEcho(false);
    engine::Application::SetDataPath(folder.string());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        std::filesystem::remove_all(entry.path(), ec); // what a previous input set aside
    std::ofstream(folder / "settings.json", std::ios::binary) << text;
    engine::Settings::Load();
    (void)engine::Settings::DumpJson();
    (void)engine::Settings::GetInt(salon::G::LEVEL, 1);
    (void)engine::Settings::GetString(salon::G::DATA_CENTER, "");

    std::string why;
    int skipped = 0;
    (void)salon::DataCenter::ParseItems(text, why, skipped);
    engine::Log::Clear();
    return 0;
}
