/*
 * Gives every game test the same starting point and undoes its traces afterwards. SetUp points the
 * engine at a new temporary folder before it loads the settings, then resets the game's static
 * state. TearDown resets that state again, so nothing passes from one test to the next. Derived
 * fixtures call these two methods first and last in their own.
 */
#pragma once

#include "../engine/EngineFixture.h"
#include "engine/Application.h"
#include "engine/Settings.h"
#include "game/core/G.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

// EngineTest's clean engine, an empty settings store in a fresh data folder and a fresh player store.
class GameTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "salon-game-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so it needs the string's writable buffer. On failure
        // it returns null and dataDir stays empty.
        if (char* made = ::mkdtemp(pattern.data())) dataDir = made;
        engine::Application::SetDataPath(dataDir.string());
        engine::Settings::Load();
        engine::Settings::DeleteAll();
        salon::G::dc = salon::DataCenter{};
        savedUnlockHook = salon::GameData::initUnlockInformation;
        // With the hook empty, a test that calls GameData::Init does not start the unlock schedule
        // unless it sets a hook of its own.
        salon::GameData::initUnlockInformation = nullptr;
    }
    void TearDown() override
    {
        salon::G::dc = salon::DataCenter{};
        salon::GameData::initUnlockInformation = savedUnlockHook;
        EngineTest::TearDown();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing out of TearDown.
        std::filesystem::remove_all(dataDir, ec);
    }
    // The shipped configuration document.
    static std::string ShippedDocument()
    {
        std::ifstream in(std::string(SALON_ASSETS_DIR) + "/game_data.json", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path dataDir;
    std::function<void()> savedUnlockHook; // the unlock schedule's hook, restored after the test
};
