#include "UIFixture.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"

using namespace engine;

namespace
{
class LayoutGroupTest : public UITest
{
};
} // namespace

TEST_F(LayoutGroupTest, RowPlacesActiveChildrenInChildOrderWithSpacingAndAlignment)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* bar = MakeRect("dayProgressImage", canvas->transform, {0, 0}, {400, 100}); // x 340..740
    auto* row = bar->gameObject->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* first = MakeRect("current", bar, {0, 0}, {50, 40});
    RectTransform* tmpl = MakeRect("segment", bar, {0, 0}, {80, 40});
    RectTransform* last = MakeRect("next", bar, {0, 0}, {50, 40});
    tmpl->gameObject->SetActive(false);
    GameObject* clone = GameObject::Instantiate(tmpl->gameObject, bar);
    clone->SetActive(true);
    clone->transform->SetSiblingIndex(2); // between the template and the next-day holder

    Step(); // the input stage lays the canvas out
    // Active: current (50), clone (80), next (50): 180 + 2 x 10 = 200 wide, centred: from 340 + 100.
    EXPECT_NEAR(ui::ScreenRect(*first).x, 440, 1e-3f);
    EXPECT_NEAR(ui::ScreenRect(*Rt(clone)).x, 500, 1e-3f);
    EXPECT_NEAR(ui::ScreenRect(*last).x, 590, 1e-3f);
    EXPECT_NEAR(ui::ScreenRect(*last).y, 960 - 20, 1e-3f); // centred vertically
    EXPECT_NEAR(ui::ScreenRect(*last).width, 50, 1e-3f);   // sizes are the children's own
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheTopLeftWithTheCellSize)
{
    Canvas* canvas = MakeCanvas();
    RectTransform* page = MakeRect("Page_0", canvas->transform, {0, 0}, {400, 400}); // x 340..740, y 760..1160
    auto* grid = page->gameObject->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 120};
    grid->spacing = {10, 20};
    grid->constraintCount = 3;
    grid->padding.left = 5;
    grid->padding.top = 7;
    RectTransform* slots[6];
    for (auto*& s : slots)
        s = MakeRect("slot", page, {0, 0}, {1, 1});

    grid->Layout();                     // at once, without waiting for the frame
    Rect r = ui::ScreenRect(*slots[4]); // second row, second column
    EXPECT_NEAR(r.x, 340 + 5 + 110, 1e-3f);
    EXPECT_NEAR(r.y + r.height, 1160 - 7 - 140, 1e-3f);
    EXPECT_NEAR(r.width, 100, 1e-3f);
    EXPECT_NEAR(r.height, 120, 1e-3f);

    grid->constraintCount = 0; // as many columns as fit: (390 + 10) / 110 = 3
    slots[0]->gameObject->SetActive(false);
    grid->Layout();
    // slots[4] is now the fourth active one: first column of the second row.
    EXPECT_NEAR(ui::ScreenRect(*slots[4]).x, 340 + 5, 1e-3f);
    EXPECT_NEAR(ui::ScreenRect(*slots[3]).x, 340 + 5 + 2 * 110, 1e-3f);
}

TEST_F(LayoutGroupTest, NestedGroupsAreLaidOutParentsFirstWhateverOrderTheyWereMadeInAndNotUnderInactiveOnes)
{
    Canvas* canvas = MakeCanvas();
    // The inner row is made first and moved into the outer grid later: the order made is not the tree's.
    RectTransform* cell = MakeRect("cell", canvas->transform, {0, 0}, {1, 1});
    cell->gameObject->AddComponent<HorizontalLayoutGroup>()->childAlignment = TextAnchor::MiddleCenter;
    RectTransform* item = MakeRect("item", cell, {0, 0}, {50, 40});
    RectTransform* page = MakeRect("page", canvas->transform, {0, 0}, {400, 400}); // x 340..740, y 760..1160
    page->gameObject->AddComponent<GridLayoutGroup>()->cellSize = {200, 100};
    cell->SetParent(page, false);
    RectTransform* holder = MakeRect("holder", canvas->transform, {0, 0}, {400, 100});
    RectTransform* hidden = MakeRect("hidden", holder, {0, 0}, {400, 100});
    hidden->gameObject->AddComponent<HorizontalLayoutGroup>();
    RectTransform* hiddenItem = MakeRect("hiddenItem", hidden, {0, 0}, {50, 40});
    holder->gameObject->SetActive(false);

    Step();
    // The grid sized the cell (200 x 100 at the page's top left) before the row centred the item in it.
    const Rect r = ui::ScreenRect(*item);
    EXPECT_NEAR(r.x, 340 + 75, 1e-3f);
    EXPECT_NEAR(r.y, 1160 - 100 + 30, 1e-3f);
    // A group under an inactive object leaves its children where they were.
    EXPECT_EQ(hiddenItem->anchorMin(), Vector2(0.5f, 0.5f));
}
