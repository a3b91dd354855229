/*
 * Checks the shop: the order of its items, buying with money, money from adverts, and the viewer
 * that turns a model. The buying tests build the shop for a stored level, add money and call the
 * panel's handlers directly. A purchase plays a reveal and an advert takes a moment to finish, so
 * time is stepped before the result is read. Prices and advert grants each follow a table whose
 * last step repeats.
 */
#include "ShopFixture.h"
#include "engine/Json.h"
#include "engine/Log.h"
#include "engine/Models.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ExhibitionManager.h"

#include <algorithm>
#include <string>
#include <vector>

using engine::kits::AdOutcome;
using engine::kits::AnalyticsLog;
using engine::kits::LocalAdvertisingKit;
using salon::ShopPanel;
using salon::UnlockData;
using salon::UnlockManager;

namespace
{
using ShopPanelTest = ShopTest;

// The sprite of the button's "look" child shows whether a purchase is possible: haveMoenySprite or
// noMoneySprite. The child must exist.
engine::Image* BuyLook(ShopPanel* shop)
{
    return shop->unlockButton->transform->Find("look")->gameObject->GetComponent<engine::Image>();
}
} // namespace

TEST_F(ShopPanelTest, TabsListUnlockedItemsFirstThenReachableOnesThenShopOnlyOnes)
{
    BuildShop(1);
    const UnlockData a = Record(10, "pen", 3, 1, 1, 5);
    const UnlockData b = Record(11, "pen", 4, 3, 1, 2);
    const UnlockData c = Record(12, "pen", 5, -1, 0, 1);
    const UnlockData d = Record(13, "pen", 1, 2, 1, 5);
    const UnlockData e = Record(14, "pen", 6, -2, 0, 0); // shop-only like c: keeps its place after c
    // Whether an item is unlocked is kept in the manager's table and not in the record, so the two
    // pens are marked there.
    UnlockManager::unlockDataDict[10] = true;
    UnlockManager::unlockDataDict[13] = true;
    std::vector<UnlockData> list = {a, b, c, e, d};
    // The comparison gives a signed number, and below zero means that x goes first. Ids 12 and 14
    // compare as equal, so a stable sort is needed to keep them in list order.
    std::stable_sort(list.begin(), list.end(),
                     [](const UnlockData& x, const UnlockData& y) { return ShopPanel::UnlockSrot(x, y) < 0; });
    std::vector<int> ids;
    for (const UnlockData& u : list)
        ids.push_back(u.id);
    // 13 and 10 lead because they are unlocked, although 13 stands last in the list; 12 and 14
    // close it as the shop-only ones.
    EXPECT_EQ(ids, (std::vector<int>{13, 10, 11, 12, 14}));
}

TEST_F(ShopPanelTest, PricesRisePerTabAndRepeatTheirLastStep)
{
    // Five shop pens to buy: each purchase finds one.
    std::vector<UnlockData> records = {Record(OWNED_NAIL, "nail", 1, 0, 0, 1), Record(OWNED_PEN, "pen", 1, 0, 0, 1),
                                       Record(NAIL_AD, "nail", 2, 2, 3)};
    // The -1 makes a pen shop-only and the last argument is the level that reaches it, so all five
    // can be bought at level 5.
    for (int i = 0; i < 5; i++)
        records.push_back(Record(20 + i, "pen", 10 + i, -1, 0, 1));
    BuildShop(5, records);
    salon::G::dc.AddMoney(10000);
    Open();
    EXPECT_EQ(shop->costMoney->text, "100");
    // The table is {100, 200, 500}, so the fourth purchase is past its end and pays 500 again.
    const int paid[] = {100, 200, 500, 500};
    const char* next[] = {"200", "500", "500", "500"};
    for (int i = 0; i < 4; i++)
    {
        const int before = Money();
        shop->UnlockItem();
        StepSeconds(1.2f); // the unlock animation
        EXPECT_EQ(before - Money(), paid[i]) << "purchase " << i;
        EXPECT_EQ(shop->costMoney->text, next[i]) << "purchase " << i;
    }
    // The counter goes 1, 2, 3 and then stays. At 3 it is one past the last index, and the price
    // is still the last entry.
    EXPECT_EQ(engine::Settings::GetInt(salon::G::SHOP_COST_MONEY_PEN), 3) << "the counter stops at the table's end";

    shop->ShowBox(1);
    EXPECT_EQ(shop->costMoney->text, "100") << "the nail tab counts on its own";
    // This holds the settings key of the open tab's counter, so it changes with the tab.
    EXPECT_EQ(shop->unlockGoodsTypeName, salon::G::SHOP_COST_MONEY_NAIL);
}

TEST_F(ShopPanelTest, TooLittleMoneyShowsTheNoMoneyLookAndBuysNothing)
{
    BuildShop(5);
    // One short of the first price, 100.
    salon::G::dc.AddMoney(99);
    Open();
    EXPECT_EQ(BuyLook(shop)->sprite, shop->noMoneySprite);
    shop->UnlockItem();
    StepSeconds(1.2f);
    EXPECT_EQ(Money(), 99);
    // With no counter stored, the failed attempt has not raised the next price either.
    EXPECT_FALSE(engine::Settings::HasKey(salon::G::SHOP_COST_MONEY_PEN));
    EXPECT_FALSE(UnlockManager::IsUnlocked(PEN_SHOP));
    EXPECT_TRUE(engine::Log::Contains("钱不够"));
    EXPECT_EQ(ToastShown(), salon::G::Messages::NO_MONEY);
}

// Level 5 reaches one shop pen: once it is bought the pen tab has nothing left to sell, its buy button looks
// unavailable with money to spare, and a press charges nothing and says why. The nail tab has no shop item.
TEST_F(ShopPanelTest, NothingLeftToUnlockChargesNothingAndSaysSo)
{
    BuildShop(5);
    salon::G::dc.AddMoney(1000);
    Open();
    EXPECT_EQ(BuyLook(shop)->sprite, shop->haveMoenySprite);
    shop->UnlockItem();
    Step();
    EXPECT_EQ(BuyLook(shop)->sprite, shop->noMoneySprite) << "the one pen is taken while its reveal plays";
    StepSeconds(1.2f);
    ASSERT_TRUE(UnlockManager::IsUnlocked(PEN_SHOP));
    EXPECT_EQ(Money(), 900);
    EXPECT_EQ(BuyLook(shop)->sprite, shop->noMoneySprite) << "nothing left, though the money would do";

    for (int tab : {0, 1})
    {
        SCOPED_TRACE(tab == 0 ? "pens" : "nails");
        shop->ShowBox(tab);
        // Read inside the loop because ShowBox() changes which key this names. After one purchase
        // the pens stand at 1 and the nails at 0.
        const int counter = engine::Settings::GetInt(shop->unlockGoodsTypeName, 0);
        EXPECT_EQ(BuyLook(shop)->sprite, shop->noMoneySprite);
        shop->UnlockItem();
        Step();
        EXPECT_EQ(ToastShown(), ShopPanel::NOTHING_TO_UNLOCK);
        EXPECT_FALSE(shop->mask->gameObject->activeSelf()) << "no reveal starts";
        // Longer than a reveal takes, so that a charge made late would show up too.
        StepSeconds(1.5f);
        EXPECT_EQ(Money(), 900) << "nothing charged";
        EXPECT_EQ(engine::Settings::GetInt(shop->unlockGoodsTypeName, 0), counter) << "the price did not rise";
    }
    EXPECT_FALSE(UnlockManager::IsUnlocked(PEN_FAR)) << "not yet reachable";
}

TEST_F(ShopPanelTest, MoneyAdvertsGrantRisingStepsOncePerAdvert)
{
    BuildShop(5);
    Open();
    LocalAdvertisingKit& kit = LocalAdvertisingKit::Get();
    kit.instant = true;
    int shown = 0;
    // Counts the adverts really displayed: three for six presses shows that a press during a
    // running advert asks for no other.
    ads->_ShowRewardedAdRequest->onDisplayed.push_back([&](const std::string&) { shown++; });
    EXPECT_EQ(shop->rewardMoney->text, "50");

    // Running totals: the first advert grants 50, the second 100, and the third repeats the last
    // step, 100.
    const int money[] = {50, 150, 250};
    for (int i = 0; i < 3; i++)
    {
        // Scripted before each press, one outcome for one advert.
        kit.ScriptNext(AdOutcome::Reward);
        shop->GetMoneyButton();
        EXPECT_FALSE(shop->getMoneyAdButton->interactable);
        shop->GetMoneyButton(); // pressed again while the advert runs
        StepSeconds(0.3f);
        EXPECT_EQ(Money(), money[i]) << "advert " << i;
        EXPECT_EQ(shop->rewardMoney->text, "100") << "advert " << i;
        EXPECT_TRUE(shop->getMoneyAdButton->interactable) << "advert " << i;
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(BuyLook(shop)->sprite, shop->haveMoenySprite) << "250 pays the first price";
    int rewards = 0;
    for (const engine::Json& e : AnalyticsLog::Events("general"))
        if (e["event"] == "ad" && e["placement"] == "Shop_Rewrad_Money") rewards++;
    EXPECT_EQ(rewards, 3);

    kit.ScriptNext(AdOutcome::Close);
    shop->GetMoneyButton();
    StepSeconds(0.3f);
    EXPECT_EQ(Money(), 250) << "a closed advert grants nothing";
}

TEST_F(ShopPanelTest, PurchaseRevealsARandomReachableShopItemAndChoosesIt)
{
    BuildShop(5);
    // Exactly the first price, so having just enough must be sufficient.
    salon::G::dc.AddMoney(100);
    Open();
    salon::Item* owned = ItemOf(OWNED_PEN);
    ASSERT_TRUE(owned);
    EXPECT_TRUE(Shown(owned->selectedBgSprite)) << "the stored pen is chosen on opening";

    // Level 5 reaches pen 3 but not pen 4, so the random choice has a single candidate and the
    // result is the same on every run.
    shop->UnlockItem();
    Step();
    EXPECT_TRUE(shop->mask->gameObject->activeSelf()) << "input is blocked while it plays";
    StepSeconds(1.2f);
    salon::Item* bought = ItemOf(PEN_SHOP);
    ASSERT_TRUE(bought);
    EXPECT_TRUE(bought->isUnlock);
    // The first key ends in the record's id, 5, while the second stores the number of the chosen
    // pen, 3: two numbers for one item.
    EXPECT_EQ(engine::Settings::GetString("unlock_5"), "true");
    EXPECT_EQ(engine::Settings::GetInt("unlock_pen"), 3);
    EXPECT_TRUE(Shown(bought->selectedBgSprite));
    EXPECT_FALSE(Shown(owned->selectedBgSprite));
    EXPECT_FALSE(shop->mask->gameObject->activeSelf());
    EXPECT_FALSE(ItemOf(PEN_FAR)->isUnlock) << "not yet reachable";
}

TEST_F(ShopPanelTest, ViewerTurnsTheExhibitAndKeepsMarksOnTheirLayer)
{
    // The model may already be registered when the test is repeated in one process.
    if (!engine::Models::Has("svc_test_model"))
        engine::Models::Register("svc_test_model",
                                 [](engine::GameObject& root)
                                 {
                                     engine::GameObject::Create("body", root.transform);
                                     engine::GameObject::Create("print", root.transform);
                                 });
    engine::GameObject* viewer = engine::GameObject::Create("exhibitionManager");
    auto* manager = viewer->AddComponent<salon::ExhibitionManager>();
    manager->exhibition = engine::GameObject::Create("exhibition", viewer->transform)->transform;

    manager->LoadModel("Model/svc_test_model");
    ASSERT_TRUE(manager->exhibit);
    // The viewer moves "body" to its own layer and leaves "print" on layer 0, the mark that the
    // test's name speaks of.
    EXPECT_EQ(manager->exhibit->transform->Find("body")->gameObject->layer, salon::G::Layer::EXHIBITION);
    EXPECT_EQ(manager->exhibit->transform->Find("print")->gameObject->layer, 0);
    StepSeconds(1.0f);
    // The exhibit turns 30 degrees a second, which is 0.5 a frame, so the tolerance of 0.6 allows
    // for one frame more or less.
    EXPECT_NEAR(manager->exhibition->eulerAngles().y, 30.0f, 0.6f);

    manager->LoadModel("Model/no_such_model");
    Step();
    // The failed load also takes away the model that was on show before it.
    EXPECT_FALSE(manager->exhibit) << "a missing model leaves no exhibit";
}
