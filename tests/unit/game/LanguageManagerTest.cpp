/*
 * Checks that LanguageManager picks its texts from the system language when a scene with it loads,
 * and that the first choice lasts. The chosen data sits in a static pointer that outlives scenes,
 * so the tests control the choice by setting it to null. The fixture also saves the system
 * language, which is global to the engine, and puts it back.
 */
#include "game/core/LanguageManager.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "tests/unit/game/GameFixture.h"

#include <gtest/gtest.h>

using salon::LanguageManager;

class LanguageManagerTest : public GameTest
{
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        savedLanguage = engine::Application::SystemLanguage();
        // A choice left by an earlier test would otherwise be kept, and the language set here
        // would have no effect.
        LanguageManager::languageData = nullptr;
        engine::SceneManager::Register(
            "Lang",
            [](engine::Scene&) { engine::GameObject::Create("languageManager")->AddComponent<LanguageManager>(); });
    }
    void TearDown() override
    {
        engine::Application::SetSystemLanguage(savedLanguage);
        LanguageManager::languageData = nullptr;
        GameTest::TearDown();
    }
    std::string savedLanguage;
};

TEST_F(LanguageManagerTest, ChineseVariantsGetTheChineseLabelOthersTheEnglish)
{
    struct Case
    {
        const char* system;
        const char* label;
    };
    // The three Chinese names share one label. A language without texts of its own, such as
    // French, gets the English one.
    const Case cases[] = {
        {"Chinese", "关卡 "}, {"ChineseSimplified", "关卡 "}, {"ChineseTraditional", "关卡 "},
        {"French", "level "}, {"English", "level "},          {"", "level "},
    };
    for (const Case& c : cases)
    {
        engine::Application::SetSystemLanguage(c.system);
        // Without this, the label of the first case would stay for all the others.
        LanguageManager::languageData = nullptr;
        engine::SceneManager::LoadSceneNow("Lang");
        // Stops the test here on null, since the next line reads through the pointer.
        ASSERT_NE(LanguageManager::languageData, nullptr) << c.system;
        EXPECT_EQ(LanguageManager::languageData->Level, c.label) << c.system;
    }
}

TEST_F(LanguageManagerTest, AReloadedSceneKeepsTheLanguageChosenFirst)
{
    engine::Application::SetSystemLanguage("ChineseTraditional");
    engine::SceneManager::LoadSceneNow("Lang");
    engine::Application::SetSystemLanguage("French");
    // The second load creates a new manager, but the pointer is already set, so French is ignored.
    engine::SceneManager::LoadSceneNow("Lang");
    EXPECT_EQ(LanguageManager::languageData->Level, "关卡 ");
}
