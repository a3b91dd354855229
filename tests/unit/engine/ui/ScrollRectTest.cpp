#include "engine/ui/ScrollRect.h"

#include "UIFixture.h"

#include <vector>

using namespace engine;

namespace
{
// A 400 x 300 view at the screen centre (x 340..740) over three 400-unit pages, scrolled to the first.
class ScrollRectTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        Canvas* canvas = MakeCanvas();
        Image* view = MakeImage("boxMask", canvas->transform, {0, 0}, {400, 300});
        scroll = view->gameObject->AddComponent<ScrollRect>();
        content = MakeRect("content", view->transform, {0, 0}, {1200, 300});
        content->SetPivot({0, 0.5f});
        content->SetAnchorMin({0, 0.5f});
        content->SetAnchorMax({0, 0.5f});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
        scroll->vertical = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        scroll->onValueChanged.AddListener([this](Vector2 p) { heard.push_back(p.x); });
        Step();
    }

    // Drags with one finger from x0 to x1 in steps of 20 px, then lifts it.
    void Drag(float x0, float x1)
    {
        Input::QueueTouch(0, TouchEvent::Down, x0, 960);
        Step();
        float dir = x1 > x0 ? 1.0f : -1.0f;
        for (float x = x0 + 20 * dir; dir * (x1 - x) >= 0; x += 20 * dir)
        {
            Input::QueueTouch(0, TouchEvent::Move, x, 960);
            Step();
        }
        Input::QueueTouch(0, TouchEvent::Up, x1, 960);
        Step();
    }
    float ContentLeft() const { return ui::ScreenRect(*content).x; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<float> heard;
};
} // namespace

TEST_F(ScrollRectTest, DragMovesTheContentAndReportsTheNormalisedPosition)
{
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    EXPECT_TRUE(heard.empty()); // standing still is no change

    // The drag begins 20 px into the move (the threshold is 10); the content then follows 400 px.
    Drag(700, 280);
    EXPECT_NEAR(ContentLeft(), 340 - 400, 1e-3f);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
    ASSERT_FALSE(heard.empty());
    EXPECT_NEAR(heard.back(), 0.5f, 1e-5f);
    for (size_t i = 1; i < heard.size(); i++)
        EXPECT_GT(heard[i], heard[i - 1]); // one report per frame that moved
}

TEST_F(ScrollRectTest, ClampedDragStopsAtTheEdges)
{
    Drag(400, 700); // pulling right from the first page
    EXPECT_NEAR(ContentLeft(), 340, 1e-3f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    Drag(720, 0);
    Drag(720, 0);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-5f);
    EXPECT_NEAR(ContentLeft() + 1200, 740, 1e-3f);
}

TEST_F(ScrollRectTest, SettingTheNormalisedPositionPlacesTheContentAndReportsIt)
{
    scroll->SetHorizontalNormalizedPosition(1);
    EXPECT_NEAR(ContentLeft() + 1200, 740, 1e-3f); // right edges meet
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0], 1, 1e-5f);

    scroll->SetNormalizedPosition({0.25f, 0});
    EXPECT_NEAR(ContentLeft(), 340 - 200, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition().x, 0.25f, 1e-5f);
    Step();
    EXPECT_EQ(heard.size(), 2u); // reported by the setter, not again in LateUpdate
}

TEST_F(ScrollRectTest, ElasticViewSpringsBackAfterAPullPastTheEdge)
{
    scroll->movementType = ScrollRect::MovementType::Elastic;
    Input::QueueTouch(0, TouchEvent::Down, 400, 960);
    Step();
    for (float x = 420; x <= 700; x += 20)
    {
        Input::QueueTouch(0, TouchEvent::Move, x, 960);
        Step();
    }
    float pulled = ContentLeft() - 340;
    EXPECT_GT(pulled, 0);
    EXPECT_LT(pulled, 280); // rubber: less than the finger moved
    Input::QueueTouch(0, TouchEvent::Up, 700, 960);
    Step(120);
    EXPECT_NEAR(ContentLeft(), 340, 0.5f);
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
}

TEST_F(ScrollRectTest, InertiaCarriesAFlingOnUntilItStopsAndAnotherWriterStopsIt)
{
    scroll->inertia = true;
    Input::QueueTouch(0, TouchEvent::Down, 700, 960);
    Step();
    for (float x = 660; x >= 460; x -= 40)
    {
        Input::QueueTouch(0, TouchEvent::Move, x, 960);
        Step();
    }
    Input::QueueTouch(0, TouchEvent::Up, 460, 960);
    Step();
    float atRelease = ContentLeft();
    Step(5);
    EXPECT_LT(ContentLeft(), atRelease); // still moving left
    EXPECT_LT(scroll->velocity().x, 0);

    content->SetAnchoredPosition({-100, 0}); // a page transfer takes over
    Step();
    EXPECT_EQ(scroll->velocity(), Vector2(0, 0));
    EXPECT_EQ(content->anchoredPosition(), Vector2(-100, 0));
}
