/*
 * Queues touches and mouse input at the screen positions of UI objects, runs frames with Step and
 * checks who received the pointer. The results are read from Input::IsPointerOverGameObject, click
 * counters, button and scroll state, or the log that Listener writes; one test asks ui::Raycast
 * directly and needs no frames. Queued input takes effect only when a Step runs, and a press and
 * release of a mouse button queued together are spread over two frames. The table tests reset
 * Engine and Input for each row, so that no objects or held fingers carry over.
 */
#include "engine/ui/EventSystem.h"

#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace
{
class EventSystemTest : public UITest
{
};

// Shared by all Listeners and not tied to the fixture's lifetime, so a test must clear it before
// it sends input.
std::vector<std::string> events;

// Hears every pointer interface and writes what it heard.
class Listener : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler
{
public:
    void OnPointerDown(const PointerEventData& e) override
    {
        // Records the object that holds the handler, not the graphic that was hit. The cast drops
        // the fraction, so 540.0 is written as "540".
        events.push_back(gameObject->name + ".down@" + std::to_string(static_cast<int>(e.pressPosition.x)));
    }
    void OnPointerUp(const PointerEventData& e) override
    {
        events.push_back(gameObject->name + ".up#" + std::to_string(e.pointerId));
    }
    void OnPointerClick(const PointerEventData&) override { events.push_back(gameObject->name + ".click"); }
};
} // namespace

TEST_F(EventSystemTest, PointerIsOverUIOnlyOverALiveRaycastTarget)
{
    struct Case
    {
        const char* what;
        // Applied to the finished scene before any input is queued; it may alter the image, its
        // panel or its canvas.
        std::function<void(Image&)> change;
        bool over;
    };
    const Case cases[] = {
        {"an image", [](Image&) {}, true},
        {"a text",
         [](Image& i)
         {
             // With the image left enabled the row would pass without the text ever being hit.
             i.SetEnabled(false);
             i.gameObject->AddComponent<Text>()->text = "hi";
         },
         true},
        {"raycast target off", [](Image& i) { i.raycastTarget = false; }, false},
        {"image disabled", [](Image& i) { i.SetEnabled(false); }, false},
        {"object inactive", [](Image& i) { i.gameObject->SetActive(false); }, false},
        {"parent inactive", [](Image& i) { i.transform->parent()->gameObject->SetActive(false); }, false},
        {"group blocks no raycasts",
         [](Image& i) { i.transform->parent()->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false; },
         false},
        {"group fully transparent still blocks",
         [](Image& i) { i.transform->parent()->gameObject->AddComponent<CanvasGroup>()->alpha = 0; }, true},
        {"inner group ignores the blocking parent",
         [](Image& i)
         {
             // The panel's group alone would let the pointer through, as in the row "group blocks
             // no raycasts"; the inner group stops that setting from reaching the image.
             i.transform->parent()->gameObject->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             i.gameObject->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         true},
        {"canvas disabled", [](Image& i) { i.canvas()->SetEnabled(false); }, false},
        {"clipped away by a mask",
         [](Image& i)
         {
             RectTransform* panel = ui::GetRectTransform(i.transform->parent()->gameObject);
             panel->gameObject->AddComponent<RectMask2D>();
             // The image hangs on the panel's centre, so it stays at x 740..940 while the panel
             // shrinks to 535..545; only the mask can take it away from the pointer.
             panel->SetSizeDelta({10, 10}); // the point (300 px right of the centre) is outside
         },
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Input::Reset();
        Canvas* canvas = MakeCanvas();
        RectTransform* panel = MakeRect("panel", canvas->transform, {0, 0}, {1000, 1000});
        Image* image = MakeImage("image", panel, {300, 0}, {200, 200});
        c.change(*image);
        // The centre of the image: the middle of a 1080 x 1920 screen, moved 300 to the right.
        Vector2 at(540 + 300, 960);

        // The mouse and finger 2 go to the same point, so each row checks both ways of asking:
        // without an id for the mouse, with one for a finger.
        Input::QueueMouseMove(at.x, at.y);
        Input::QueueTouch(2, TouchEvent::Down, at.x, at.y);
        Step();
        EXPECT_EQ(Input::IsPointerOverGameObject(), c.over);
        EXPECT_EQ(Input::IsPointerOverGameObject(2), c.over);
        EXPECT_FALSE(Input::IsPointerOverGameObject(5)); // no such finger
        Input::QueueTouch(2, TouchEvent::Up, at.x, at.y);
        Step(2);
    }
}

// A mouse that has neither moved nor pressed (a touch-only or headless run) is over nothing; once it has, it is
// over what lies under it, also after a click where it stands.
TEST_F(EventSystemTest, AMouseNotYetInPlayIsOverNothing)
{
    Canvas* canvas = MakeCanvas();
    // Larger than the screen on both axes, so wherever an idle mouse is taken to be, it lies over
    // the image. The false below can then only come from the mouse not being in play.
    MakeImage("cover", MakeRect("panel", canvas->transform, {0, 0}, {1000, 1000}), {0, 0}, {1200, 2000});
    Step();
    EXPECT_FALSE(Input::IsPointerOverGameObject());
    Input::QueueMouseMove(1, 1);
    Step();
    EXPECT_TRUE(Input::IsPointerOverGameObject());
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    Step(2);
    EXPECT_TRUE(Input::IsPointerOverGameObject());
}

TEST_F(EventSystemTest, OverUIFollowsTheFingerNotWhereItWentDown)
{
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("startButton", canvas->transform, {0, 0}, {200, 200}, &clicks);
    Vector2 c = Centre(button);
    Input::QueueTouch(0, TouchEvent::Down, c.x, c.y);
    Step();
    EXPECT_TRUE(Input::IsPointerOverGameObject(0));
    // The button reaches 100 px from its centre, so 300 px is well clear of it.
    Input::QueueTouch(0, TouchEvent::Move, c.x + 300, c.y);
    Step();
    EXPECT_FALSE(Input::IsPointerOverGameObject(0));
    Input::QueueTouch(0, TouchEvent::Up, c.x + 300, c.y);
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameLiveInteractableButton)
{
    struct Case
    {
        const char* what;
        std::function<void(Button& a)> beforePress;
        // Runs after the frame that handled the press, so it changes a button that is already
        // held.
        std::function<void(Button& a)> beforeRelease;
        bool releaseOnB;
        bool cancel;
        // B has no such field, since it must stay at 0 in every row, even where the finger is
        // released on it.
        int clicksOnA;
    };
    auto nothing = [](Button&) {};
    const Case cases[] = {
        {"press and release on A", nothing, nothing, false, false, 1},
        {"press on A, release on B", nothing, nothing, true, false, 0},
        {"touch cancelled", nothing, nothing, false, true, 0},
        {"A not interactable", [](Button& a) { a.interactable = false; }, nothing, false, false, 0},
        {"A's component disabled", [](Button& a) { a.SetEnabled(false); }, nothing, false, false, 0},
        {"group above A not interactable",
         [](Button& a) { a.transform->parent()->gameObject->AddComponent<CanvasGroup>()->interactable = false; },
         nothing, false, false, 0},
        {"A hidden while held", nothing, [](Button& a) { a.gameObject->SetActive(false); }, false, false, 0},
        {"A made non-interactable while held", nothing, [](Button& a) { a.interactable = false; }, false, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Input::Reset();
        Canvas* canvas = MakeCanvas();
        RectTransform* panel = MakeRect("panel", canvas->transform, {0, 0}, {1000, 1000});
        int clicksA = 0, clicksB = 0;
        Button* a = MakeButton("a", panel, {-200, 0}, {200, 200}, &clicksA);
        Button* b = MakeButton("b", panel, {200, 0}, {200, 200}, &clicksB);
        Vector2 pa = Centre(a), pb = Centre(b);
        c.beforePress(*a);
        Input::QueueTouch(0, TouchEvent::Down, pa.x, pa.y);
        Step();
        // Holds for the disabled and non-interactable rows too: such a button ignores the press,
        // but its graphic still covers the point.
        EXPECT_TRUE(Input::IsPointerOverGameObject(0)); // a press on any button never reaches the game
        c.beforeRelease(*a);
        // A spans x 240..440 and B 640..840, so the two points never share a button.
        Vector2 release = c.releaseOnB ? pb : pa;
        // A cancel arrives at A's own centre, so the missing click is due to the kind of event and
        // not to the position.
        Input::QueueTouch(0, c.cancel ? TouchEvent::Cancel : TouchEvent::Up, release.x, release.y);
        Step();
        EXPECT_EQ(clicksA, c.clicksOnA);
        EXPECT_EQ(clicksB, 0);
    }
}

TEST_F(EventSystemTest, MouseClicksLikeATouchAndOnlyWithTheLeftButton)
{
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("shopButton", canvas->transform, {0, 0}, {200, 200}, &clicks);
    Vector2 c = Centre(button);
    Input::QueueMouseMove(c.x, c.y);
    Input::QueueMouseButton(1, true);
    Input::QueueMouseButton(1, false);
    Step(2);
    EXPECT_EQ(clicks, 0);
    Input::QueueMouseButton(0, true);
    Input::QueueMouseButton(0, false);
    Step();
    // Both events were queued, but this frame has handled only the press. The release and the
    // click come with the next Step, so even an instant click shows as pressed for one frame.
    EXPECT_TRUE(button->IsPressed());
    Step();
    EXPECT_FALSE(button->IsPressed());
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, PressTakenByAButtonStaysOverUIEvenWhenItsClickHidesIt)
{
    Canvas* canvas = MakeCanvas();
    int clicks = 0;
    Button* button = MakeButton("nextButton", canvas->transform, {0, 0}, {200, 200}, &clicks);
    Ref<GameObject> go = button->gameObject;
    // Added beside the listener that counts clicks, and the count of 1 below shows that both ran.
    // The handle is captured by value, so the lambda does not refer to a local.
    button->onClick.AddListener([go] { go->SetActive(false); });
    Vector2 c = Centre(button);
    Input::QueueTouch(0, TouchEvent::Down, c.x, c.y);
    Step();
    Input::QueueTouch(0, TouchEvent::Up, c.x, c.y);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(Input::IsPointerOverGameObject(0)); // the release frame still belongs to the UI
    Step();
    EXPECT_FALSE(Input::IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, TopmostGraphicTakesThePointerLaterSiblingsAndHigherCanvasesFirst)
{
    Canvas* back = MakeCanvas("back");
    back->sortingOrder = 0;
    Canvas* front = MakeCanvas("front");
    front->sortingOrder = 5;
    // Made last yet sorted lowest, so creation order and sorting order disagree and the test can
    // tell which one decides.
    Canvas* created_last_but_low = MakeCanvas("low");
    created_last_but_low->sortingOrder = -1;
    Image* under = MakeImage("under", back->transform, {0, 0}, {300, 300});
    Image* over = MakeImage("over", back->transform, {0, 0}, {300, 300});
    Image* low = MakeImage("low", created_last_but_low->transform, {0, 0}, {300, 300});
    Vector2 c(540, 960);
    // The front canvas has no graphic yet, so its higher order has no effect. Within the back
    // canvas the later sibling wins.
    EXPECT_EQ(ui::Raycast(c), over);
    std::vector<Graphic*> all = ui::RaycastAll(c);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1], under);
    EXPECT_EQ(all[2], low);

    Image* top = MakeImage("top", front->transform, {0, 0}, {50, 50});
    EXPECT_EQ(ui::Raycast(c), top);
    // Two changes at once: "over" drops beneath "under", and the pointer passes through "top" once
    // it is no raycast target, even on the highest canvas.
    over->transform->SetAsFirstSibling();
    top->raycastTarget = false;
    EXPECT_EQ(ui::Raycast(c), under);
}

TEST_F(EventSystemTest, HandlersAboveTheHitGraphicHearDownUpAndClick)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* row = MakeRect("row", canvas->transform, {0, 0}, {600, 200});
    // The row has no graphic and cannot be hit itself; it hears the pointer only because the hit
    // on the icon is passed up to it.
    row->gameObject->AddComponent<Listener>();
    Image* icon = MakeImage("icon", row, {0, 0}, {100, 100}); // no handler of its own
    events.clear();
    Vector2 c = Centre(icon);
    Input::QueueTouch(7, TouchEvent::Down, c.x, c.y);
    Step();
    Input::QueueTouch(7, TouchEvent::Up, c.x, c.y);
    Step();
    std::vector<std::string> expected{"row.down@540", "row.up#7", "row.click"};
    EXPECT_EQ(events, expected);
    // The press is forgotten once the finger is up, so the id can be used again.
    EXPECT_EQ(EventSystem::PressedObject(7), nullptr);
}

TEST_F(EventSystemTest, DragOnAScrollViewTakesThePressFromTheButtonUnderIt)
{
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage("boxMask", canvas->transform, {0, 0}, {400, 300});
    auto* scroll = view->gameObject->AddComponent<ScrollRect>();
    // Its centre is at x 940, so it spans 340..1540 with its left edge on the view's. The slot,
    // 400 to the left of that centre, lands in the middle of the view at 540.
    RectTransform* content = MakeRect("content", view->transform, {400, 0}, {1200, 300});
    scroll->content = content;
    scroll->vertical = false;
    // Without inertia the content stops where the finger leaves it, which makes the final position
    // exact.
    scroll->inertia = false;
    int clicks = 0;
    Button* slot = MakeButton("slot", content, {-400, 0}, {100, 100}, &clicks);
    Vector2 c = Centre(slot);

    Input::QueueTouch(0, TouchEvent::Down, c.x, c.y);
    Step();
    EXPECT_TRUE(slot->IsPressed());
    Input::QueueTouch(0, TouchEvent::Move, c.x - 5, c.y); // below the drag threshold: still a press
    Step();
    EXPECT_TRUE(slot->IsPressed());
    // Crosses the threshold: in this one frame the slot loses its press and the scroll view starts
    // to drag.
    Input::QueueTouch(0, TouchEvent::Move, c.x - 60, c.y);
    Step();
    EXPECT_FALSE(slot->IsPressed());
    EXPECT_TRUE(scroll->IsDragging());
    Input::QueueTouch(0, TouchEvent::Move, c.x - 160, c.y);
    Step();
    Input::QueueTouch(0, TouchEvent::Up, c.x - 160, c.y);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(scroll->IsDragging());
    // The content follows the finger from where the drag began (60 px), 100 px further.
    EXPECT_NEAR(ui::ScreenRect(*content).x, 340 - 100, 1e-3f);
}
