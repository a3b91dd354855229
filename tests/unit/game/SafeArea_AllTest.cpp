/*
 * Checks how SafeArea_All lowers the top of a full-stretch panel by the screen's inset and gives
 * the strip above it the same height. Build() lays out the canvas, the strip and the panel, and
 * the component does its fitting as it is added, with no frame step. Screen size and safe area are
 * global, so a test sets them before Build().
 */
#include "game/ui/SafeArea_All.h"

#include "../engine/EngineFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace
{

using engine::RectTransform;
using engine::Screen;

class SafeArea_AllTest : public EngineTest
{
protected:
    void TearDown() override
    {
        // The screen size outlives a test, so the usual one goes back for whichever test runs
        // next.
        Screen::SetSize(1080, 1920);
        EngineTest::TearDown();
    }
    // A canvas with its "Safe_Image" strip along the top edge and a full-stretch panel.
    void Build(bool withStrip = true)
    {
        engine::GameObject* root = engine::ui::CreateUIObject("Canvas");
        root->AddComponent<engine::Canvas>();
        if (withStrip)
        {
            strip = engine::ui::GetRectTransform(engine::ui::CreateUIObject("Safe_Image", root->transform));
            // With both anchors on the top edge, sizeDelta.y is the strip's height, and the pivot
            // at the top makes it grow downwards.
            strip->SetAnchorMin({0, 1});
            strip->SetAnchorMax({1, 1});
            strip->SetPivot({0.5f, 1});
            strip->SetSizeDelta({0, 0});
        }
        engine::GameObject* panel = engine::ui::CreateUIObject("safeArea", root->transform);
        panelRect = engine::ui::GetRectTransform(panel);
        panelRect->SetAnchorMin({0, 0});
        panelRect->SetAnchorMax({1, 1});
        panelRect->SetSizeDelta({0, 0});
        // Added last, since the strip and the panel's anchors must be in place when the component
        // fits them.
        fit = panel->AddComponent<salon::SafeArea_All>();
    }
    // Stays null after Build(false).
    RectTransform* strip = nullptr;
    RectTransform* panelRect = nullptr;
    salon::SafeArea_All* fit = nullptr;
};

} // namespace

TEST_F(SafeArea_AllTest, TheInsetComesOffTheTopInCanvasUnits)
{
    struct Case
    {
        int width, height;
        float insetPixels;
        float insetUnits; // the canvas scales 1080 x 1920 to the screen
    };
    // At 540 x 960 the canvas scale is 540 / 1080 = 0.5, so an inset of 60 pixels becomes 60 / 0.5
    // = 120 units.
    for (const Case c : {Case{1080, 1920, 0, 0}, Case{1080, 1920, 120, 120}, Case{540, 960, 60, 120}})
    {
        engine::Engine::Reset();
        Screen::SetSize(c.width, c.height, c.insetPixels);
        Build();
        EXPECT_FLOAT_EQ(fit->safeAreaHeight, c.insetPixels) << c.width;
        EXPECT_FLOAT_EQ(fit->safeArea.height, static_cast<float>(c.height) - c.insetPixels) << c.width;
        EXPECT_EQ(panelRect->offsetMin(), engine::Vector2(0, 0)) << c.width;
        // offsetMax is measured from the top right anchor, so a lowered top edge is a negative y.
        EXPECT_NEAR(panelRect->offsetMax().y, -c.insetUnits, 1e-3f) << c.width;
        EXPECT_NEAR(panelRect->offsetMax().x, 0, 1e-3f) << c.width;
        EXPECT_NEAR(strip->sizeDelta().y, c.insetUnits, 1e-3f) << c.width;
        EXPECT_NEAR(strip->sizeDelta().x, 0, 1e-3f) << c.width;
        // The panel's top edge meets the strip's bottom edge on screen.
        EXPECT_NEAR(engine::ui::ScreenRect(*panelRect).height, static_cast<float>(c.height) - c.insetPixels, 0.5f);
    }
}

TEST_F(SafeArea_AllTest, AnInsetAtTheBottomIsStillTakenOffTheTop)
{
    Screen::SetSize(1080, 1920);
    Screen::safeArea = {0, 80, 1080, 1800}; // 80 at the bottom, 40 at the top
    Build();
    // The height lost is 1920 - 1800 = 120, wherever it lies, and all of it comes off the top.
    EXPECT_FLOAT_EQ(fit->safeAreaHeight, 120);
    EXPECT_EQ(panelRect->offsetMin(), engine::Vector2(0, 0));
    EXPECT_NEAR(panelRect->offsetMax().y, -120, 1e-3f);
}

TEST_F(SafeArea_AllTest, ACanvasWithoutTheStripLogsAndStillFitsThePanel)
{
    Screen::SetSize(1080, 1920, 100);
    Build(false);
    EXPECT_TRUE(engine::Log::Contains("Safe_Image"));
    EXPECT_NEAR(panelRect->offsetMax().y, -100, 1e-3f);
}
