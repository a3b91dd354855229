/*
 * Checks the settings panel: two switches whose knobs slide between an on and an off position
 * while their state is stored, and two links that open local pages. Build() wires a panel by hand
 * and steps one frame so that the component starts; tests then drive it through Show(), Hide() and
 * presses, and advance time in frames. The stored states are read at that start, so a test that
 * needs particular ones must store them before Build(). A switch with nothing stored counts as on.
 */
#include "game/ui/SettingsUI.h"

#include "GameFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace
{

using engine::Button;
using salon::SettingsUI;

// The anchored x at which a knob rests inside its track, for each state.
constexpr float ON_X = 4.0f;
constexpr float OFF_X = 110.0f;

// A settings panel as the scene makes it: the component on an object that stays active, the panel root
// under it, two knobs in their tracks and the two links.
class SettingsUITest : public GameTest
{
protected:
    void SetUp() override { GameTest::SetUp(); }
    void TearDown() override
    {
        // The handler is global, and one test installs a handler that refers to a local vector.
        // Clearing it here also covers a test that an ASSERT ends early.
        engine::Application::SetOpenURLHandler({});
        GameTest::TearDown();
    }

    void Build()
    {
        engine::GameObject* root = engine::ui::CreateUIObject("settingsUI");
        ui = root->AddComponent<SettingsUI>();
        engine::GameObject* panel = engine::ui::CreateUIObject("panel", root->transform);
        ui->panel = panel;
        ui->audioSwitch = Knob("audioSwitch", panel);
        ui->hapticsSwitch = Knob("hapticsSwitch", panel);
        ui->privacyPolicy = engine::ui::CreateUIObject("privacyPolicy", panel->transform)->AddComponent<Button>();
        ui->userTerms = engine::ui::CreateUIObject("userTerms", panel->transform)->AddComponent<Button>();
        // Two separate sprites, though built alike: Shows() compares pointers, so on and off must
        // be different objects.
        ui->siwtchON = engine::Sprite::Create(nullptr, {0, 0, 100, 100});
        ui->siwtchOFF = engine::Sprite::Create(nullptr, {0, 0, 100, 100});
        // Hidden before the first frame, yet the component still starts, because its own object is
        // the active parent.
        panel->SetActive(false);
        Step(); // Start: reads the store, registers the handlers
    }
    // The Image is needed beside the Button because Shows() reads the sprite from it.
    static Button* Knob(const std::string& name, engine::GameObject* panel)
    {
        engine::GameObject* track = engine::ui::CreateUIObject(name + "Track", panel->transform);
        engine::GameObject* knob = engine::ui::CreateUIObject(name, track->transform);
        knob->AddComponent<engine::Image>();
        return knob->AddComponent<Button>();
    }
    static float KnobX(Button* knob) { return engine::ui::GetRectTransform(knob->gameObject)->anchoredPosition().x; }
    static bool Shows(Button* knob, const std::shared_ptr<engine::Sprite>& sprite)
    {
        return knob->GetComponent<engine::Image>()->sprite == sprite;
    }
    // A press as a player makes it: ignored while the button is disabled.
    static void Press(Button* button) { button->OnPointerClick(engine::PointerEventData{}); }
    // Twenty frames are a third of a second, longer than the 0.2 s slide, so the knobs are at rest
    // afterwards.
    static void Settle() { Step(20); }

    SettingsUI* ui = nullptr;
};

} // namespace

TEST_F(SettingsUITest, FreshInstallShowsBothSwitchesOnRestingAtFour)
{
    Build();
    ui->Show();
    EXPECT_TRUE(ui->panel->activeSelf());
    Settle();
    for (Button* knob : {ui->audioSwitch.Get(), ui->hapticsSwitch.Get()})
    {
        EXPECT_TRUE(Shows(knob, ui->siwtchON)) << knob->gameObject->name;
        EXPECT_FLOAT_EQ(KnobX(knob), ON_X) << knob->gameObject->name;
        EXPECT_TRUE(knob->enabled()) << knob->gameObject->name;
    }
    // HasKey() and not GetInt(), whose default would hide whether anything had been written.
    EXPECT_FALSE(engine::Settings::HasKey(salon::G::AUDIO)) << "showing the panel stores nothing";
    ui->Hide();
    EXPECT_FALSE(ui->panel->activeSelf());
}

TEST_F(SettingsUITest, StoredStatesAreReadAtStartAndOnlyOneCountsAsOn)
{
    struct Case
    {
        int audio, haptics;
        bool audioOn, hapticsOn;
    };
    // The values 2 and -1 show that on means exactly 1, and not merely nonzero.
    for (const Case c : {Case{0, 1, false, true}, Case{1, 0, true, false}, Case{2, -1, false, false}})
    {
        engine::Engine::Reset();
        engine::Settings::SetInt(salon::G::AUDIO, c.audio);
        engine::Settings::SetInt(salon::G::HAPTICS, c.haptics);
        Build();
        EXPECT_EQ(ui->audioOn, c.audioOn) << c.audio;
        EXPECT_EQ(ui->hapticsOn, c.hapticsOn) << c.haptics;
        ui->Show();
        Settle();
        EXPECT_FLOAT_EQ(KnobX(ui->audioSwitch), c.audioOn ? ON_X : OFF_X) << c.audio;
        EXPECT_FLOAT_EQ(KnobX(ui->hapticsSwitch), c.hapticsOn ? ON_X : OFF_X) << c.haptics;
        EXPECT_TRUE(Shows(ui->audioSwitch, c.audioOn ? ui->siwtchON : ui->siwtchOFF)) << c.audio;
        EXPECT_TRUE(Shows(ui->hapticsSwitch, c.hapticsOn ? ui->siwtchON : ui->siwtchOFF)) << c.haptics;
    }
}

TEST_F(SettingsUITest, EachSwitchFlipsPersistsItsOwnKeyAndSlidesToTheOtherEnd)
{
    struct Case
    {
        const char* name;
        // A function and not a pointer to the knob, because ui is made anew by Build() inside the
        // loop.
        Button* (*knob)(SettingsUI&);
        const std::string* key;
        const std::string* otherKey;
    };
    const Case cases[] = {
        {"audio", [](SettingsUI& s) { return s.audioSwitch.Get(); }, &salon::G::AUDIO, &salon::G::HAPTICS},
        {"haptics", [](SettingsUI& s) { return s.hapticsSwitch.Get(); }, &salon::G::HAPTICS, &salon::G::AUDIO},
    };
    for (const Case& c : cases)
    {
        engine::Engine::Reset();
        // The audio case leaves its key stored, while the haptics case expects that key to be
        // absent.
        engine::Settings::DeleteAll();
        Build();
        ui->Show();
        Settle();
        Button* knob = c.knob(*ui);

        Press(knob);
        // The default is the opposite of the expected value, so a key that was not written fails
        // the check. The second press below uses default 0 for the same reason.
        EXPECT_EQ(engine::Settings::GetInt(*c.key, 1), 0) << c.name;
        EXPECT_FALSE(engine::Settings::HasKey(*c.otherKey)) << c.name << ": the other switch's key is untouched";
        // Checked before any frame passes: the sprite changes with the press, and only the
        // position takes time.
        EXPECT_TRUE(Shows(knob, ui->siwtchOFF)) << c.name;
        Settle();
        EXPECT_FLOAT_EQ(KnobX(knob), OFF_X) << c.name;

        Press(knob);
        EXPECT_EQ(engine::Settings::GetInt(*c.key, 0), 1) << c.name;
        EXPECT_TRUE(Shows(knob, ui->siwtchON)) << c.name;
        Settle();
        EXPECT_FLOAT_EQ(KnobX(knob), ON_X) << c.name;
    }
}

TEST_F(SettingsUITest, KnobSlidesOverAFifthOfASecondAndIgnoresPressesMeanwhile)
{
    Build();
    ui->Show();
    Settle();
    Button* knob = ui->audioSwitch;
    Press(knob); // off: from 4 toward 110
    EXPECT_FALSE(knob->enabled());
    // The first step runs at once, with the frame time of the frame that pressed it.
    std::vector<float> xs{KnobX(knob)};
    // The slide covers 106 units in 0.2 s, so a frame of 1/60 s moves the knob by 106 * 5 / 60 =
    // 8.83, to 12.83.
    EXPECT_NEAR(xs[0], ON_X + (OFF_X - ON_X) * (1.0f / 60.0f) * 5.0f, 0.01f);

    Press(knob); // ignored: the knob is moving
    // Had the second press counted, the stored value would be back at 1.
    EXPECT_EQ(engine::Settings::GetInt(salon::G::AUDIO, 1), 0);
    EXPECT_FALSE(ui->audioOn);

    // The frame limit ends the loop even if the knob is not enabled again; the check after it then
    // reports that.
    for (int frame = 0; frame < 14 && !knob->enabled(); frame++)
    {
        Step();
        xs.push_back(KnobX(knob));
    }
    EXPECT_TRUE(knob->enabled()) << "the knob takes presses again once it rests";
    EXPECT_FLOAT_EQ(xs.back(), OFF_X);
    for (size_t i = 1; i < xs.size(); i++)
    {
        EXPECT_GE(xs[i], xs[i - 1]) << "step " << i;
    }
    // About 0.2 s at 60 frames a second: the step at once and some twelve more.
    EXPECT_GE(xs.size(), 12u);
    // 0.2 s is 12 frames. The range up to 14 leaves room for rounding in the summed frame times.
    EXPECT_LE(xs.size(), 14u);
    // Entry 6 is the position after seven steps, as entry 0 already holds one: 4 + 106 * 7 / 12 =
    // 65.8.
    EXPECT_NEAR(xs[6], ON_X + (OFF_X - ON_X) * 7.0f / 12.0f, 0.5f);
}

TEST_F(SettingsUITest, EveryShowReplaysBothSlidesFromTheFarEnd)
{
    Build();
    for (int visit = 0; visit < 2; visit++)
    {
        ui->Show();
        // Both switches are on, so the slide runs from 110 down to 4, and one step leaves the knob
        // at about 101.
        EXPECT_GT(KnobX(ui->audioSwitch), 90.0f) << "visit " << visit << ": starts near the off end";
        EXPECT_GT(KnobX(ui->hapticsSwitch), 90.0f) << "visit " << visit;
        // Three more steps bring the knob to about 75. That is below 90, so the next check can
        // tell a restart from a slide that simply went on.
        Step(3);
        // Reopened mid-slide: the new slide restarts from the far end instead of fighting the old one.
        ui->Show();
        EXPECT_GT(KnobX(ui->audioSwitch), 90.0f) << "visit " << visit;
        Settle();
        EXPECT_FLOAT_EQ(KnobX(ui->audioSwitch), ON_X) << "visit " << visit;
        EXPECT_FLOAT_EQ(KnobX(ui->hapticsSwitch), ON_X) << "visit " << visit;
        EXPECT_TRUE(ui->audioSwitch->enabled());
        ui->Hide();
    }
}

// Both links open pages that ship with the game, as file URLs the browser can open.
TEST_F(SettingsUITest, LinksOpenTheTwoPagesThatShipWithTheGame)
{
    std::vector<std::string> opened;
    engine::Application::SetOpenURLHandler([&opened](const std::string& url) { opened.push_back(url); });
    Build();
    ui->Show();
    Press(ui->privacyPolicy);
    Press(ui->userTerms);
    ASSERT_EQ(opened.size(), 2u);
    const std::string prefix = "file://";
    for (size_t i = 0; i < 2; i++)
    {
        const char* page = i == 0 ? "/Legal/privacy.html" : "/Legal/terms.html";
        // rfind() from position 0 can match only at the very start, which makes this a prefix
        // test.
        ASSERT_EQ(opened[i].rfind(prefix, 0), 0u) << opened[i];
        EXPECT_TRUE(opened[i].ends_with(page)) << opened[i];
        // Cutting off the prefix gives a usable path only if nothing in it was percent-encoded, so
        // this check needs an assets path without such characters.
        EXPECT_TRUE(std::filesystem::is_regular_file(opened[i].substr(prefix.size()))) << opened[i];
    }
    engine::Application::SetOpenURLHandler(nullptr);
}

// A page's path is written as a URL: characters a URL cannot hold are percent-encoded; a missing page opens
// nothing and says so.
TEST_F(SettingsUITest, PageURLsEncodeThePathAndAMissingPageOpensNothing)
{
    // A space cannot stand in a URL, and a bare '#' would start the fragment and cut the path
    // short.
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "salon assets #1";
    std::filesystem::create_directories(root / "Legal");
    // Only the privacy page is written, which makes the terms page the missing one. The temporary
    // stream closes the file at the end of the statement, before PageURL() looks for it.
    std::ofstream(root / "Legal" / "privacy.html") << "<p>kept here</p>";
    engine::Resources::SetAssetsPath(root.string());
    const std::optional<std::string> url = SettingsUI::PageURL(SettingsUI::PRIVACY_POLICY_PAGE);
    const std::optional<std::string> missing = SettingsUI::PageURL(SettingsUI::USER_TERMS_PAGE);
    // The path setting and the folder are dealt with before the first check, because a failing
    // ASSERT returns at once and would skip them.
    engine::Resources::SetAssetsPath("");
    std::filesystem::remove_all(root);
    ASSERT_TRUE(url);
    EXPECT_NE(url->find("/salon%20assets%20%231/Legal/privacy.html"), std::string::npos) << *url;
    EXPECT_FALSE(missing);
}

TEST_F(SettingsUITest, HidingMidSlideLeavesNoKnobStuckDisabled)
{
    Build();
    ui->Show();
    Step(2);
    ui->gameObject->SetActive(false); // the whole panel object goes, its slides with it
    ui->gameObject->SetActive(true);
    // No frame passes before these checks, so switching the object off or on must itself enable
    // the knobs; a slide reaching its end cannot have done it.
    EXPECT_TRUE(ui->audioSwitch->enabled());
    EXPECT_TRUE(ui->hapticsSwitch->enabled());
}

TEST_F(SettingsUITest, MissingReferencesLogAndDoNotCrash)
{
    engine::GameObject* root = engine::ui::CreateUIObject("settingsUI");
    ui = root->AddComponent<SettingsUI>();
    Step();
    EXPECT_TRUE(engine::Log::Contains("settings"));
    ui->Show();
    ui->SwitchAudio();
    ui->SwitchHaptics();
    Step(20);
    ui->Hide();
    // The states flip and are stored even with no knob to show them: each starts as on, so one
    // switch stores 0.
    EXPECT_EQ(engine::Settings::GetInt(salon::G::AUDIO, 1), 0);
    EXPECT_EQ(engine::Settings::GetInt(salon::G::HAPTICS, 1), 0);
}
