/*
 * Feeds touch positions to Player and checks what becomes of them: a drag moves the pen within the
 * area its phase allows, and a short tap on a pot starts a dip. ControlStart sets the point that
 * the next ControlMove or ControlEnd is measured from, so it opens each gesture. The last test
 * stands apart and checks how RockerPanel limits its knob.
 */
#include "game/painting/Player.h"

#include "PaintFixture.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/painting/RockerPanel.h"

using namespace salon;
using engine::Vector2;
using engine::Vector3;

namespace
{

// Screen pixels that move the pen by `world` units at the default 0.2 per screen width.
float Pixels(float world)
{
    // Half a screen width gives 0.1 units. Vertical drags use the width as well, so both axes move
    // at the same rate.
    return world / 0.2f * static_cast<float>(engine::Screen::width);
}

} // namespace

TEST_F(PaintTest, DragMovesThePenAndTheWorkingAreaStopsEachAxisAtItsEdge)
{
    struct Case
    {
        GamePhase phase;
        Vector3 start;
        Vector2 drag; // world units along x and z
        Vector3 expected;
    };
    // The expected values give the edges. In Play x runs from -0.35 to 0.3 and z from -0.5 to
    // 0.35; in DrawNail x runs from 6.8 to 7.05 and z from 1.15 to 1.45. The height stays at 0.05.
    const Case cases[] = {
        {GamePhase::Play, {0, 0.05f, 0}, {0.1f, 0.05f}, {0.1f, 0.05f, 0.05f}},
        {GamePhase::Play, {0, 0.05f, 0}, {0.5f, 0}, {0.3f, 0.05f, 0}},
        {GamePhase::Play, {0, 0.05f, 0}, {-0.5f, 0.6f}, {-0.35f, 0.05f, 0.35f}},
        {GamePhase::Play, {0, 0.05f, 0}, {0, -0.9f}, {0, 0.05f, -0.5f}},
        {GamePhase::DrawNail, {7, 0.05f, 1.3f}, {0.5f, -0.5f}, {7.05f, 0.05f, 1.15f}},
        {GamePhase::DrawNail, {7, 0.05f, 1.3f}, {-0.5f, 0.5f}, {6.8f, 0.05f, 1.45f}},
    };
    for (const Case& c : cases)
    {
        gm->gp = c.phase;
        pen->transform->localPosition = c.start;
        player->ControlStart({500, 500});
        player->ControlMove(Vector2(500 + Pixels(c.drag.x), 500 + Pixels(c.drag.y)));
        const Vector3 at = pen->transform->localPosition;
        EXPECT_NEAR(at.x, c.expected.x, 1e-5f) << c.drag.x << ", " << c.drag.y;
        EXPECT_NEAR(at.y, c.expected.y, 1e-5f);
        EXPECT_NEAR(at.z, c.expected.z, 1e-5f) << c.drag.x << ", " << c.drag.y;
    }
}

TEST_F(PaintTest, WhileTheDipRunsPlayMovesNothingButTheNailPhaseStillMoves)
{
    UseDesign({"#FF0000"}, {1});
    player->isCanDraw = false;
    pen->transform->localPosition = {0, 0.05f, 0};
    player->ControlStart({500, 500});
    player->ControlMove({500 + Pixels(0.1f), 500});
    EXPECT_EQ(pen->transform->localPosition, Vector3(0, 0.05f, 0));
    // Without this the pen would jump by the whole distance covered during the dip once it may
    // move again.
    EXPECT_EQ(player->lastMouseClickPos, Vector2(500 + Pixels(0.1f), 500)) << "the finger is still followed";

    gm->gp = GamePhase::DrawNail;
    pen->transform->localPosition = {7, 0.05f, 1.3f};
    // The finger goes on from 0.1 to 0.15, so the pen moves by the difference, from 7 to 7.05.
    player->ControlMove({500 + Pixels(0.15f), 500});
    EXPECT_NEAR(pen->transform->localPosition.x, 7.05f, 1e-5f);
}

TEST_F(PaintTest, OnlyATapOnAPotDipsAndNotWhileADipRuns)
{
    UseDesign({"#FF0000"}, {1});
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Projecting a point on the pot gives the touch position for whatever screen size is in use.
    const Vector3 screen = camera->WorldToScreenPoint(Pot(0)->transform->position() + Vector3(0, 0.04f, 0));
    const Vector2 onPot(screen.x, screen.y);
    struct Case
    {
        float startOffset; // pixels between touch start and end
        bool canDraw;
        bool dips;
    };
    // A gesture counts as a tap below 100 pixels of travel: 99 still dips and 100 does not.
    for (Case c : {Case{0, true, true}, Case{99, true, true}, Case{100, true, false}, Case{0, false, false}})
    {
        // The flag stays set after a dip, so it is cleared for each case.
        pen->isDye = false;
        player->isCanDraw = c.canDraw;
        player->ControlStart(onPot + Vector2(0, c.startOffset));
        player->ControlEnd(onPot);
        EXPECT_EQ(pen->isDye, c.dips) << c.startOffset << (c.canDraw ? "" : " during a dip");
    }
    pen->isDye = false;
    player->isCanDraw = true;
    // Start and end coincide, so the distance rule passes and it is the missing pot that prevents
    // the dip.
    player->ControlStart(onPot + Vector2(0, 300));
    player->ControlEnd(onPot + Vector2(0, 300));
    EXPECT_FALSE(pen->isDye) << "a tap beside the pot";
}

TEST_F(PaintTest, KnobStaysWithinOneHundredUnitsOfItsBase)
{
    engine::GameObject* root = engine::ui::CreateUIObject("knobPanel");
    root->SetActive(false); // Awake, at the activation below, reads the base's width
    auto* knob = root->AddComponent<RockerPanel>();
    engine::GameObject* base = engine::ui::CreateUIObject("rockerBg", root->transform);
    engine::ui::GetRectTransform(base)->SetSizeDelta({200, 200});
    engine::GameObject* stick = engine::ui::CreateUIObject("rocker", base->transform);
    knob->rockerBg = engine::ui::GetRectTransform(base);
    knob->rocker = engine::ui::GetRectTransform(stick);
    knob->panel = engine::ui::CreateUIObject("panel", root->transform);
    root->SetActive(true);
    // The radius is half the base's width of 200.
    EXPECT_EQ(knob->radius, 100.0f);

    // A point outside is pulled back along its own direction: (300, 400) is 500 long and shrinks
    // by 100 / 500 to (60, 80). A point inside or right on the rim stays where it is.
    for (auto [at, expected] :
         {std::pair(Vector2(60, 0), Vector2(60, 0)), std::pair(Vector2(300, 400), Vector2(60, 80)),
          std::pair(Vector2(0, -100), Vector2(0, -100))})
    {
        knob->rocker->SetAnchoredPosition(at);
        knob->Limit(knob->rocker);
        EXPECT_NEAR(knob->rocker->anchoredPosition().x, expected.x, 1e-3f);
        EXPECT_NEAR(knob->rocker->anchoredPosition().y, expected.y, 1e-3f);
    }
    knob->HideRocker();
    // Hiding switches off the panel child and leaves the object that carries the component active.
    EXPECT_TRUE(root->activeSelf());
    EXPECT_FALSE(knob->panel->activeSelf());
}
