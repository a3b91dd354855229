/*
 * Holds the set-up that the kit tests share. The kits, the log and the application settings are
 * global state, so they are reset both before and after a test. A derived fixture that overrides
 * SetUp or TearDown must call the version here, first in SetUp and last in TearDown.
 */
#pragma once

#include "../EngineFixture.h"
#include "engine/Application.h"
#include "engine/kits/AnalyticsLog.h"
#include "engine/kits/Haptics.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "engine/kits/LocalGeneralAnalyticsKit.h"
#include "engine/kits/LocalSocialKit.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

// A clean engine, clean kits, a headless application and a fresh data folder (removed afterwards), so
// events.jsonl starts empty.
class KitsTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "salon-kits-XXXXXX").string();
        // mkdtemp replaces the X characters in place, hence the writable buffer, and returns null
        // on failure. dataDir then stays empty and the assertion stops the test.
        if (char* made = ::mkdtemp(pattern.data())) dataDir = made;
        ASSERT_FALSE(dataDir.empty()) << "cannot make a temporary data folder";
        engine::Application::SetDataPath(dataDir.string());
        wasHeadless = engine::Application::isHeadless;
        engine::Application::isHeadless = true; // tests that play a window say so
        ResetKits();
    }
    void TearDown() override
    {
        ResetKits();
        engine::Application::isHeadless = wasHeadless;
        engine::Application::SetDataPath("");
        std::error_code ec;
        // The error_code overload does not throw for a folder it cannot remove, so the rest of the
        // tear-down still runs.
        std::filesystem::remove_all(dataDir, ec);
        EngineTest::TearDown();
    }
    static void ResetKits()
    {
        engine::kits::LocalAdvertisingKit::Get().Reset();
        engine::kits::LocalSocialKit::Get().Reset();
        engine::kits::LocalGeneralAnalyticsKit::Get().Reset();
        engine::kits::AnalyticsLog::Clear();
        engine::kits::Haptics::ClearPulses();
        // An empty handler drops the test's lambda, which may hold references to locals that no
        // longer exist.
        engine::kits::Haptics::SetRumbleHandler({});
    }
    // The lines of events.jsonl as written.
    std::vector<std::string> FileLines() const
    {
        std::vector<std::string> lines;
        // Opened afresh on each call, so it sees the lines added since the last one. A missing
        // file fails to open and gives an empty list.
        std::ifstream in(dataDir / engine::kits::AnalyticsLog::FILE_NAME);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }

    std::filesystem::path dataDir;
    bool wasHeadless = false;
};
