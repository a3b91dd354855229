#pragma once

#include "UnlockFixture.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/scenes/ServicesPanels.h"
#include "game/shop/BoxMask.h"
#include "game/shop/Item.h"
#include "game/shop/Page.h"
#include "game/shop/PageSign.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/UIBox.h"
#include "game/ui/Toast.h"

#include <string>
#include <vector>

// The shop as the play scene builds it, over a configuration of pens and nails:
//   owned nail 1 and pen 1; pen 2 on the schedule (level 3); nail 2 on the schedule (level 6);
//   shop-only pen 3 reachable from level 2 and shop-only pen 4 from level 50.
// Prices [100, 200, 500], grants [50, 100].
class ShopTest : public UnlockTest
{
protected:
    static constexpr int PEN_AD = 3;   // pen 2, unlocked by level or by an advert
    static constexpr int PEN_SHOP = 5; // pen 3, bought with money, reachable from level 2
    static constexpr int PEN_FAR = 6;  // pen 4, bought with money, reachable from level 50
    static constexpr int NAIL_AD = 4;  // nail 2

    salon::ShopPanel* shop = nullptr;

    void SetUp() override
    {
        UnlockTest::SetUp();
        engine::Input::Install();
        engine::Input::Reset();
    }
    void TearDown() override
    {
        engine::Input::Reset();
        UnlockTest::TearDown();
    }

    // Stores `level`, loads the configuration and builds the shop (closed).
    void BuildShop(int level, std::vector<salon::UnlockData> records = {})
    {
        engine::Settings::SetInt(salon::G::LEVEL, level);
        if (records.empty())
            records = {Record(OWNED_NAIL, "nail", 1, 0, 0, 1), Record(OWNED_PEN, "pen", 1, 0, 0, 1),
                       Record(PEN_AD, "pen", 2, 1, 2),         Record(NAIL_AD, "nail", 2, 2, 3),
                       Record(PEN_SHOP, "pen", 3, -1, 0, 2),   Record(PEN_FAR, "pen", 4, -1, 0, 50)};
        Configure(records);
        salon::G::dc.gd.userControl.shopCost = {100, 200, 500};
        salon::G::dc.gd.userControl.shopReward = {50, 100};
        engine::GameObject* canvas = engine::ui::CreateUIObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        shop = salon::scenes::BuildShopPanel(canvas->transform);
        // The play scene's toast, over the shop.
        engine::GameObject* toast = engine::ui::CreateUIObject("Toast", canvas->transform);
        auto* component = toast->AddComponent<salon::Toast>();
        component->cg = toast->AddComponent<engine::CanvasGroup>();
        component->toastText = toast->AddComponent<engine::Text>();
        toast->SetActive(false);
        Step();
    }
    void Open()
    {
        shop->ShowPanel();
        Step(2);
    }
    salon::UIBox* Box(int index) const { return shop->boxMask->boxs.at(static_cast<size_t>(index)).Get(); }
    salon::Item* ItemOf(int recordId, int box = 0) const
    {
        for (const engine::Ref<salon::Item>& item : Box(box)->items)
            if (item && item->unlockData.id == recordId) return item.Get();
        return nullptr;
    }
    static bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    static int Money() { return salon::G::dc.GetMoney(); }
    // The message of the toast on screen; empty when none shows.
    static std::string ToastShown()
    {
        engine::GameObject* toast = engine::GameObject::FindIncludingInactive("Toast");
        auto* component = toast ? toast->GetComponent<salon::Toast>() : nullptr;
        if (!toast->activeInHierarchy() || !component || !component->toastText) return {};
        return component->toastText->text;
    }
};
