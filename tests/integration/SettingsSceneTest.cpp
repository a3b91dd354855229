/*
 * Drives the settings panel, its switches and links, the background music and the notch layout in
 * the loaded play scene. Stored settings, the screen size and the URL handler are set before
 * LoadPlay, so that the scene starts under them. Presses then go through buttons found by name,
 * with half-second steps to let the panel and knobs finish moving. TearDown puts back the global
 * state that the tests change.
 */
#include "FlowSceneFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/effects/AudioManager.h"
#include "game/ui/SafeArea_All.h"
#include "game/ui/SettingsUI.h"

#include <string>
#include <vector>

namespace
{
// A press as the player makes it: through the button's own click, which a disabled knob ignores.
void Press(const std::string& name)
{
    engine::GameObject* object = engine::GameObject::Find(name);
    // A failed ASSERT here leaves only Press, not the test that called it, so later checks in that
    // test still run and may fail as a consequence.
    ASSERT_NE(object, nullptr) << name << " is not on screen";
    auto* button = object->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr) << name;
    button->OnPointerClick(engine::PointerEventData{});
}

class SettingsSceneTest : public FlowSceneTest
{
protected:
    // The background loop starts with the game when sound is on, stays off when it is off, and follows the
    // sound switch at once (each run of the game starts the music once: one test per stored setting).
    void CheckMusicFollowsTheSwitch(int stored)
    {
        // Stored before the load because the music's first state is decided from it. With 1 the
        // three isPlaying checks expect true, false, true; with 0 they expect false, true, false.
        engine::Settings::SetInt(salon::G::AUDIO, stored);
        salon::GameManager* gm = LoadPlay();
        ASSERT_NE(gm, nullptr);
        ASSERT_TRUE(salon::AudioManager::instance);
        engine::AudioSource* music = salon::AudioManager::instance->srcBgm.Get();
        ASSERT_NE(music, nullptr);
        ASSERT_TRUE(music->clip) << "the music clip loads from assets/Sound";
        EXPECT_EQ(music->clip->name, "music");
        EXPECT_TRUE(music->loop);
        EXPECT_EQ(music->isPlaying(), stored == 1) << "sound stored as " << stored;

        gm->ShowSettings();
        StepSeconds(0.5f);
        Press("audioSwitch");
        EXPECT_EQ(music->isPlaying(), stored == 0) << "switched from " << stored;
        StepSeconds(0.5f); // the knob takes no press while it slides
        Press("audioSwitch");
        EXPECT_EQ(music->isPlaying(), stored == 1) << "switched back to " << stored;
    }
    void TearDown() override
    {
        // The handler outlives a test, and the one set in the links test holds a reference to that
        // test's local vector, so it must be dropped here. The screen size is global too, and the
        // notch test changes it.
        engine::Application::SetOpenURLHandler({});
        engine::Screen::SetSize(1080, 1920);
        FlowSceneTest::TearDown();
    }
};
} // namespace

TEST_F(SettingsSceneTest, TheSettingsButtonOpensThePanelOnTheCanvasAndItsCloseButtonHidesIt)
{
    salon::GameManager* gm = LoadPlay();
    ASSERT_NE(gm, nullptr);
    ASSERT_TRUE(gm->settingsUI) << "the level controller knows the panel";
    engine::GameObject* panel = gm->settingsUI->panel;
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf()) << "hidden at load";
    EXPECT_EQ(gm->settingsUI->transform->root()->gameObject->name, "Canvas");

    Press("settingButton");
    EXPECT_TRUE(panel->activeInHierarchy());
    StepSeconds(0.5f);
    // Both knobs rest at x = 4 when their switch is on. The half second before this lets them
    // settle, as the exact comparison would fail in mid-slide.
    for (const char* knob : {"audioSwitch", "hapticsSwitch"})
    {
        engine::GameObject* object = engine::GameObject::Find(knob);
        ASSERT_NE(object, nullptr) << knob;
        EXPECT_FLOAT_EQ(engine::ui::GetRectTransform(object)->anchoredPosition().x, 4) << knob;
    }
    Press("closeButton");
    EXPECT_FALSE(panel->activeInHierarchy());
}

TEST_F(SettingsSceneTest, SwitchesAndLinksWorkInThePlayScene)
{
    std::vector<std::string> opened;
    engine::Application::SetOpenURLHandler([&opened](const std::string& url) { opened.push_back(url); });
    salon::GameManager* gm = LoadPlay();
    ASSERT_NE(gm, nullptr);
    gm->ShowSettings();
    StepSeconds(0.5f);
    Press("hapticsSwitch");
    // The fallback of 1 differs from the expected 0, so this passes only if the press really
    // stored a value. The next check shows that the sound setting was not switched along with it.
    EXPECT_EQ(engine::Settings::GetInt(salon::G::HAPTICS, 1), 0);
    EXPECT_EQ(engine::Settings::GetInt(salon::G::AUDIO, 1), 1);
    StepSeconds(0.5f);
    // The off position: the knob has slid from 4 to 110.
    EXPECT_FLOAT_EQ(engine::ui::GetRectTransform(engine::GameObject::Find("hapticsSwitch"))->anchoredPosition().x, 110);
    Press("privacyPolicy");
    Press("userTerms");
    // Comparing the whole list checks the order of the pages and also that each press opened
    // exactly one.
    EXPECT_EQ(opened, (std::vector<std::string>{*salon::SettingsUI::PageURL(salon::SettingsUI::PRIVACY_POLICY_PAGE),
                                                *salon::SettingsUI::PageURL(salon::SettingsUI::USER_TERMS_PAGE)}));
}

TEST_F(SettingsSceneTest, TheHudFitsBelowANotch)
{
    engine::Screen::SetSize(540, 960, 40); // the canvas runs at half scale: 80 canvas units
    LoadPlay();
    auto* fit = engine::GameObject::FindObjectOfType<salon::SafeArea_All>(true);
    ASSERT_NE(fit, nullptr);
    EXPECT_FLOAT_EQ(fit->safeAreaHeight, 40);
    engine::GameObject* strip = engine::GameObject::Find("Safe_Image");
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->transform->parent()->gameObject->name, "Canvas");
    const engine::Rect stripRect = engine::ui::ScreenRect(*engine::ui::GetRectTransform(strip));
    // ScreenRect answers in screen pixels, so the strip is 40 high here, not 80. Its y grows
    // upwards: the strip's top edge is at 960, the screen's height, and the HUD's top edge is at
    // 960 - 40 = 920. Half a pixel is allowed for rounding in the layout.
    EXPECT_NEAR(stripRect.height, 40, 0.5f);
    EXPECT_NEAR(stripRect.y + stripRect.height, 960, 0.5f);
    const engine::Rect hud = engine::ui::ScreenRect(*engine::ui::GetRectTransform(fit->gameObject));
    EXPECT_NEAR(hud.y + hud.height, 920, 0.5f) << "the HUD's top edge meets the strip";
}

TEST_F(SettingsSceneTest, TheMusicStartsWithSoundOnAndFollowsTheSwitch)
{
    CheckMusicFollowsTheSwitch(1);
}

TEST_F(SettingsSceneTest, TheMusicStaysOffWithSoundOffUntilSwitchedOn)
{
    CheckMusicFollowsTheSwitch(0);
}
