/*
 * Exercises the shop's item box: how items are spread over pages, how scrolling, swipes and dot
 * taps choose a page, and how slots look and react to taps. Page tests fill the pen tab with
 * thirteen items, move the content or ask for a transfer, and let time run before reading the page
 * back from the content's offset. Slot tests use the default shop, where taps pass through the
 * advertising kit and the results are read from the slots and from Settings.
 */
#include "ShopFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>
#include <vector>

using engine::kits::AdOutcome;
using engine::kits::LocalAdvertisingKit;
using salon::Item;
using salon::UIBox;
using salon::UnlockData;
using salon::UnlockManager;

namespace
{
class UIBoxTest : public ShopTest
{
protected:
    // Thirteen owned pens: three pages in the pen tab.
    void BuildThirteen()
    {
        // The one nail gives the second tab an item of its own, so its page count can be compared
        // with that of the pen tab. The pens' type ids cycle through 1 to 4, and order 0 makes
        // them owned from the start.
        std::vector<UnlockData> records = {Record(OWNED_NAIL, "nail", 1, 0, 0, 1)};
        for (int i = 0; i < 13; i++)
            records.push_back(Record(100 + i, "pen", 1 + i % 4, 0, 0, 1));
        BuildShop(1, records);
        Open();
    }
    float Width() const { return Box(0)->zeroPage->GetComponent<engine::RectTransform>()->rect().width; }
    engine::RectTransform* Content() const { return Box(0)->GetComponent<engine::RectTransform>(); }
    float PageStep() const { return Width() + UIBox::PAGE_SPACING; }
    // The page the content stands on after a transfer has landed.
    int LandedPage() const { return static_cast<int>(std::lround(-Content()->offsetMin().x / PageStep())); }

    // `distance` is added to the mask's current scroll position, and a positive one leads to the
    // next page. The scroll happens while the button is held; releasing it is what decides the
    // page, so each button change gets a frame of its own. The last wait lets the resulting
    // transfer land.
    void Swipe(float distance)
    {
        salon::BoxMask* mask = shop->boxMask.Get();
        engine::Input::QueueMouseButton(0, true);
        Step();
        mask->ScrollRect({mask->curPos + distance, 0});
        engine::Input::QueueMouseButton(0, false);
        Step();
        StepSeconds(0.5f);
    }
    static std::string LabelOf(Item* item)
    {
        return item->goodsImage->transform->GetChild(0)->GetChild(0)->gameObject->GetComponent<engine::Text>()->text;
    }
    static void Tap(Item* item) { item->selectedButton->onClick.Invoke(); }
};
} // namespace

TEST_F(UIBoxTest, ThirteenItemsFillThreeNamedPagesWithADotEach)
{
    BuildThirteen();
    UIBox* box = Box(0);
    ASSERT_EQ(box->pages.size(), 3u);
    // A page holds six items and is named after the index of its first one: 0, 6 and 12, which
    // leaves one item for the last page.
    const char* names[] = {"Page_0", "Page_6", "Page_12"};
    for (size_t i = 0; i < 3; i++)
        EXPECT_EQ(box->pages[i]->gameObject->name, names[i]);
    EXPECT_EQ(box->pages[2]->count, 1);
    EXPECT_EQ(box->items.size(), 13u);
    EXPECT_EQ(box->pageSign->transform->childCount(), 3);
    EXPECT_EQ(Box(1)->pages.size(), 1u) << "the nail tab has one page and one dot";
    EXPECT_EQ(Box(1)->pageSign->transform->childCount(), 1);
}

TEST_F(UIBoxTest, ADotLightsOnceSixtyPercentOfTheWayToItsPageIsScrolled)
{
    BuildThirteen();
    // With three pages the offsets lie two page steps apart. Both are shifted by the same amount
    // below, so the content scrolls without changing its size.
    const float span = PageStep() * 2;
    struct Case
    {
        float share; // of a template width
        int dot;
    };
    // Each dot lights 0.6 of a width before its page is fully in: 0.55 stays on dot 0, 0.65 passes
    // 0.6 and gives dot 1, and 1.7 passes 1.6 and gives dot 2.
    const Case cases[] = {{0.55f, 0}, {0.65f, 1}, {1.7f, 2}};
    for (const Case& c : cases)
    {
        Content()->SetOffsetMin({-c.share * Width(), 0});
        Content()->SetOffsetMax({-c.share * Width() + span, 0});
        Step();
        EXPECT_EQ(Box(0)->pageSign->curPage, c.dot) << c.share;
    }
}

TEST_F(UIBoxTest, TransfersLandOnTheirPageAndAForcedOneWaitsForARunningOne)
{
    BuildThirteen();
    UIBox* box = Box(0);
    box->TransferPage(2);
    EXPECT_TRUE(box->pageMove);
    StepSeconds(0.5f);
    EXPECT_FALSE(box->pageMove);
    EXPECT_EQ(LandedPage(), 2);
    EXPECT_NEAR(Content()->offsetMax().x - Content()->offsetMin().x, PageStep() * 2, 0.01f);

    box->TransferPage(0);
    // Three frames are too few for the transfer to land, so the next request meets one that is
    // still running. With `true` it gives way and page 0 is reached; without it, as further down,
    // it replaces the running one.
    Step(3);
    box->TransferPage(1, true); // a swipe release during the transfer is ignored
    StepSeconds(0.5f);
    EXPECT_EQ(LandedPage(), 0);

    box->TransferPage(2);
    Step(3);
    box->TransferPage(1); // a dot tap restarts it toward the tapped page
    StepSeconds(0.5f);
    EXPECT_EQ(LandedPage(), 1);
    EXPECT_EQ(box->pageSign->curPage, 1);
}

TEST_F(UIBoxTest, SwipesTurnOnePageOnlyPastATenthAndStayWithinThePages)
{
    BuildThirteen();
    struct Case
    {
        int from;
        float distance;
        int to;
    };
    // 0.05 is under the tenth needed to turn a page. Swiping back from page 0 or on from page 2
    // stays put, because there is no page beyond.
    const Case cases[] = {{0, 0.05f, 0}, {0, -0.3f, 0}, {0, 0.3f, 1}, {1, 0.3f, 2}, {2, 0.3f, 2}, {2, -0.3f, 1}};
    for (const Case& c : cases)
    {
        // Brings the box to the case's own starting page, so no row depends on where the one
        // before it ended.
        Box(0)->TransferPage(c.from);
        StepSeconds(0.5f);
        ASSERT_EQ(LandedPage(), c.from);
        Swipe(c.distance);
        EXPECT_EQ(LandedPage(), c.to) << "from " << c.from << " by " << c.distance;
    }
}

TEST_F(UIBoxTest, SlotsShowTheirFourLooks)
{
    BuildShop(3);
    for (salon::PenTool& pen : salon::G::dc.gd.penTools)
        pen.iconName = "icon_pen_classic"; // a picture that ships, so a slot that shows it can be seen doing so
    Open();
    Item* owned = ItemOf(OWNED_PEN);
    Item* ad = ItemOf(PEN_AD);
    Item* money = ItemOf(PEN_SHOP);
    Item* far = ItemOf(PEN_FAR);
    ASSERT_TRUE(owned && ad && money && far);

    EXPECT_TRUE(owned->isUnlock);
    EXPECT_TRUE(ad->isShow && !ad->isUnlock);
    EXPECT_TRUE(Shown(ad->adImage));
    EXPECT_TRUE(money->isShow && !money->isUnlock);
    EXPECT_FALSE(Shown(money->adImage));
    EXPECT_TRUE(money->goodsImage->transform->GetChild(1)->gameObject->activeSelf()) << "the money lock";
    EXPECT_FALSE(far->isShow);
    // Child 0 of the goods image is the level label and child 1 the money lock; LabelOf relies on
    // the same order.
    EXPECT_TRUE(far->goodsImage->transform->GetChild(0)->gameObject->activeSelf()) << "the level label";
    EXPECT_EQ(LabelOf(far), "LEVEL 49\nUNLOCK");

    // Only an unlocked slot shows its item's picture; the locked ones keep the template's locked look.
    const auto lockedLook =
        Box(0)->zeroPage->transform->GetChild(0)->GetChild(0)->gameObject->GetComponent<engine::Image>()->sprite;
    ASSERT_TRUE(owned->goodsImage->sprite);
    EXPECT_NE(owned->goodsImage->sprite, lockedLook);
    for (Item* locked : {ad, money, far})
        EXPECT_EQ(locked->goodsImage->sprite, lockedLook)
            << locked->unlockData.id << " shows its item before unlocking";
}

TEST_F(UIBoxTest, TappingAReachableItemAsksForOneAdvertWhoseRewardUnlocksAndChoosesIt)
{
    BuildShop(3);
    Open();
    LocalAdvertisingKit& kit = LocalAdvertisingKit::Get();
    kit.instant = true;
    int shown = 0;
    ads->_ShowRewardedAdRequest->onDisplayed.push_back([&](const std::string&) { shown++; });

    Tap(ItemOf(PEN_SHOP)); // money lock: nothing
    Tap(ItemOf(PEN_FAR));  // not reachable: nothing
    // Time passes before the count is read, so that an advert starting with a delay would be
    // noticed too.
    StepSeconds(0.3f);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(engine::Settings::GetInt("unlock_pen"), 1) << "the choice made on opening stands";
    EXPECT_FALSE(ItemOf(PEN_SHOP)->isUnlock || ItemOf(PEN_FAR)->isUnlock);

    Item* ad = ItemOf(PEN_AD);
    // The outcome has to be scripted before the tap, since the tap is what requests the advert.
    kit.ScriptNext(AdOutcome::Reward);
    Tap(ad);
    Tap(ad); // again while the advert runs
    StepSeconds(0.5f);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(ad->isUnlock);
    EXPECT_FALSE(Shown(ad->adImage));
    EXPECT_TRUE(Shown(ad->selectedBgSprite));
    // The two keys use different numbers: "unlock_pen" stores the type id of the chosen pen, here
    // 2, while "unlock_3" is named after the record's id.
    EXPECT_EQ(engine::Settings::GetInt("unlock_pen"), 2);
    EXPECT_EQ(engine::Settings::GetString("unlock_3"), "true");
    EXPECT_FALSE(Shown(ItemOf(OWNED_PEN)->selectedBgSprite));

    Tap(ItemOf(OWNED_PEN)); // an unlocked item: chosen at once, no advert
    StepSeconds(0.3f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(engine::Settings::GetInt("unlock_pen"), 1);
    EXPECT_TRUE(Shown(ItemOf(OWNED_PEN)->selectedBgSprite));
    EXPECT_FALSE(Shown(ad->selectedBgSprite));
    EXPECT_TRUE(engine::Log::Contains("解锁：unlock_pen___1"));
}

TEST_F(UIBoxTest, AStoredChoiceOfALockedItemStartsNoAdvertOnOpening)
{
    engine::Settings::SetInt("unlock_pen", 2); // pen 2 is still locked
    BuildShop(3);
    int shown = 0;
    ads->_ShowRewardedAdRequest->onDisplayed.push_back([&](const std::string&) { shown++; });
    Open();
    StepSeconds(0.3f);
    EXPECT_EQ(shown, 0);
    // The stored choice of a locked pen is not shown as selected either, so opening the shop
    // cannot hand out the item.
    EXPECT_FALSE(Shown(ItemOf(PEN_AD)->selectedBgSprite));
}
