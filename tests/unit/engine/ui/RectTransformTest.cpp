/*
 * Checks how RectTransform turns anchors, pivot, size and anchored position into screen pixels,
 * and which of these values hold when the screen, the parent or the position changes. The tests
 * build objects under a canvas and compare their screen place with numbers worked out by hand,
 * with y growing upwards from the bottom of the screen. Changes to a RectTransform show at once,
 * also in its children, but a new screen size or match setting on an existing canvas needs a Step
 * before the scale follows.
 */
#include "UIFixture.h"

#include <cmath>

using namespace engine;

namespace
{
class RectTransformTest : public UITest
{
};

// A rectangle is given by its bottom-left corner and its size; the default tolerance of a
// hundredth of a pixel absorbs rounding from the canvas scale.
void ExpectRect(Rect actual, Rect expected, float tolerance = 0.01f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}
} // namespace

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheScreenRectAtEachScreenSize)
{
    struct Case
    {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        Rect at1080x1920, at540x960;
    };
    // The size is the anchor span plus sizeDelta, and the pivot is the point that anchoredPosition
    // places. The stretched bar is 1080 - 40 = 1040 wide with its pivot at x 540, so it starts at
    // 540 - 520 = 20. With the pivot at the bottom right and 100 right of the centre, the last one
    // spans x 440..640. At half the screen size each number halves.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {440, 910, 200, 100},
         {220, 455, 100, 50}},
        {"top left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50}, {20, 1840, 100, 50}, {10, 920, 50, 25}},
        {"bottom bar stretched across",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-40, 120},
         {20, 10, 1040, 120},
         {10, 5, 520, 60}},
        {"pivot off centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0},
         {100, 0},
         {200, 100},
         {440, 960, 200, 100},
         {220, 480, 100, 50}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        // The row before left the screen at 540 x 960, so the size is set again before the new
        // canvas reads it.
        Screen::SetSize(1080, 1920);
        Canvas* canvas = MakeCanvas();
        RectTransform* rt = Rt(ui::CreateUIObject("e", canvas->transform));
        rt->SetAnchorMin(c.anchorMin);
        rt->SetAnchorMax(c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchored);
        ExpectRect(ui::ScreenRect(*rt), c.at1080x1920);

        Screen::SetSize(540, 960);
        Step(); // the canvas follows the screen in the input stage
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
        ExpectRect(ui::ScreenRect(*rt), c.at540x960);
        EXPECT_EQ(rt->anchoredPosition(), c.anchored); // canvas units do not change with the screen
        EXPECT_EQ(rt->sizeDelta(), c.sizeDelta);
    }
}

TEST_F(RectTransformTest, ScaleBlendsWidthAndHeightForOtherAspects)
{
    // 1440 x 1920: width ratio 4/3, height ratio 1; half way in log space.
    Screen::SetSize(1440, 1920);
    Canvas* canvas = MakeCanvas();
    // The mean of the two logarithms is the log of the square root of their product: sqrt(4/3 x
    // 1), about 1.155, where a plain average would give 1.167.
    float s = std::sqrt(4.0f / 3.0f);
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-5f);
    // The canvas measures itself in its own units, so its width is the screen's 1440 px divided by
    // the scale, about 1247.
    EXPECT_NEAR(canvas->rectTransform()->rect().width, 1440 / s, 0.01f);

    RectTransform* rt = Rt(ui::CreateUIObject("topRight", canvas->transform));
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({100, 100});
    rt->SetAnchoredPosition({0, 0});
    ExpectRect(ui::ScreenRect(*rt), {1440 - 100 * s, 1920 - 100 * s, 100 * s, 100 * s});

    canvas->matchWidthOrHeight = 1; // match height: scale 1
    Step();
    ExpectRect(ui::ScreenRect(*rt), {1340, 1820, 100, 100});
}

TEST_F(RectTransformTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas->transform, {0, 0}, {400, 300});
    RectTransform* badge = Rt(ui::CreateUIObject("badge", panel));
    badge->SetAnchorMin({1, 1});
    badge->SetAnchorMax({1, 1});
    badge->SetSizeDelta({40, 40});
    badge->SetAnchoredPosition({-10, -10});
    RectTransform* fill = Rt(ui::CreateUIObject("fill", panel));
    fill->SetAnchorMin({0, 0});
    fill->SetAnchorMax({1, 1});
    // With anchors on opposite corners the size is relative to the parent: 20 less on each axis,
    // so 10 px of margin on each side.
    fill->SetSizeDelta({-20, -20});

    // Only the parent is touched. The badge is tied to its top-right corner and moves with it; the
    // fill grows to 580 x 480.
    panel->SetSizeDelta({600, 500});
    // The panel now spans 240..840 x 710..1210.
    EXPECT_NEAR(ui::ScreenCenter(*badge).x, 840 - 10, 0.01f);
    EXPECT_NEAR(ui::ScreenCenter(*badge).y, 1210 - 10, 0.01f);
    ExpectRect(ui::ScreenRect(*fill), {250, 720, 580, 480});
    EXPECT_EQ(badge->anchoredPosition(), Vector2(-10, -10));
}

TEST_F(RectTransformTest, OffsetsSetTheCornersAgainstTheAnchors)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* panel = MakeRect("panel", canvas->transform, {0, 0}, {400, 300});
    RectTransform* rt = Rt(ui::CreateUIObject("inset", panel));
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetOffsetMin({10, 20});
    // Measured from the top-right anchor, so negative values point inwards. Together with
    // offsetMin this leaves 400 - 10 - 30 = 360 by 300 - 20 - 40 = 240.
    rt->SetOffsetMax({-30, -40});
    EXPECT_EQ(rt->offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rt->offsetMax(), Vector2(-30, -40));
    ExpectRect(ui::ScreenRect(*rt), {340 + 10, 810 + 20, 400 - 40, 300 - 60});

    // Takes the final width, not a sizeDelta: under anchors that span 400, a width of 100 means a
    // sizeDelta of -300.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt->rect().width, 100, 0.01f);
}

TEST_F(RectTransformTest, PositionIsThePivotsScreenPointAndSettingItMovesThere)
{
    Canvas* canvas = MakeCanvas();
    Screen::SetSize(540, 960); // canvas scale 0.5: canvas units and pixels differ
    Step();
    RectTransform* panel = MakeRect("panel", canvas->transform, {100, 50}, {300, 300});
    RectTransform* hand = Rt(ui::CreateUIObject("hand", panel));
    hand->SetPivot({0, 1}); // the fingertip
    hand->SetSizeDelta({80, 80});

    // Given in screen pixels, although the canvas scale is 0.5 and the parent is off centre; the
    // anchored position has to be worked back from it.
    hand->SetPosition({123, 456, 0});
    EXPECT_NEAR(hand->position().x, 123, 1e-3f);
    EXPECT_NEAR(hand->position().y, 456, 1e-3f);
    Rect r = ui::ScreenRect(*hand);
    EXPECT_NEAR(r.x, 123, 1e-3f); // the pivot is the top-left corner
    EXPECT_NEAR(r.y + r.height, 456, 1e-3f);
    EXPECT_NEAR(r.width, 40, 1e-3f); // 80 canvas units at scale 0.5

    // anchoredPosition follows, and survives a resize of the screen.
    Vector2 anchored = hand->anchoredPosition();
    Screen::SetSize(1080, 1920);
    Step();
    EXPECT_EQ(hand->anchoredPosition(), anchored);
    // The anchored position is in canvas units, so doubling the scale doubles the pixel position:
    // 123 x 2.
    EXPECT_NEAR(hand->position().x, 246, 1e-2f);
}

TEST_F(RectTransformTest, ReparentingKeepsWorldPlaceOrAnchoredPlaceAsAsked)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* left = MakeRect("left", canvas->transform, {-300, 0}, {200, 200});
    RectTransform* right = MakeRect("right", canvas->transform, {300, 0}, {400, 400});
    RectTransform* icon = Rt(ui::CreateUIObject("icon", left));
    icon->SetAnchorMin({0, 1});
    icon->SetAnchorMax({0, 1});
    icon->SetSizeDelta({20, 20});
    icon->SetAnchoredPosition({10, -10});
    // The left panel spans x 140..340 and y 860..1060, so the icon's pivot is at (150, 1050).
    Vector3 before = icon->position();

    icon->SetParent(right); // keeps the world position
    EXPECT_NEAR(Distance(icon->position(), before), 0, 1e-3f);

    // Going back with the world position kept must restore the first anchored position, which
    // shows that the round trip loses nothing beyond rounding.
    icon->SetParent(left);
    EXPECT_NEAR(Distance(icon->anchoredPosition(), Vector2(10, -10)), 0, 1e-3f);
    icon->SetParent(right, false); // keeps anchoredPosition: now against the top-left corner of `right`
    EXPECT_NEAR(icon->anchoredPosition().x, 10, 1e-3f);
    EXPECT_NEAR(icon->anchoredPosition().y, -10, 1e-3f);
    Rect r = ui::ScreenRect(*right);
    EXPECT_NEAR(icon->position().x, r.x + 10, 1e-3f);
    EXPECT_NEAR(icon->position().y, r.y + r.height - 10, 1e-3f);
}

TEST_F(RectTransformTest, InstantiateCopiesTheRectTransformAndPlacesByAnchorsUnderTheNewParent)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* small = MakeRect("small", canvas->transform, {0, 0}, {100, 100});
    // Differs from "small" in both place and size, so a copy that kept its old screen position
    // would end up far from the expected corner.
    RectTransform* big = MakeRect("big", canvas->transform, {0, -500}, {800, 400});
    RectTransform* tmpl = Rt(ui::CreateUIObject("template", small));
    tmpl->SetAnchorMin({1, 0});
    tmpl->SetAnchorMax({1, 0});
    tmpl->SetPivot({1, 0});
    tmpl->SetSizeDelta({30, 40});
    tmpl->SetAnchoredPosition({-5, 5});
    ui::CreateUIObject("child", tmpl)->AddComponent<Image>();

    GameObject* copy = GameObject::Instantiate(tmpl->gameObject, big);
    RectTransform* rt = Rt(copy);
    ASSERT_NE(rt, nullptr);
    // The child must be copied along with the template and have a RectTransform of its own.
    ASSERT_NE(Rt(rt->GetChild(0)->gameObject), nullptr);
    EXPECT_EQ(rt->anchorMin(), Vector2(1, 0));
    EXPECT_EQ(rt->sizeDelta(), Vector2(30, 40));
    EXPECT_EQ(rt->anchoredPosition(), Vector2(-5, 5));
    Rect b = ui::ScreenRect(*big);
    // The pivot is the copy's bottom-right corner, 5 px in from that corner of "big" at (940,
    // 260): it lies at (935, 265), so the rectangle starts at x 905.
    ExpectRect(ui::ScreenRect(*rt), {b.x + b.width - 5 - 30, b.y + 5, 30, 40});
}
