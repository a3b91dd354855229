/*
 * Drives one shop slot from its unlock record: it picks the look, reacts to presses and runs the
 * advert that can unlock it. InitData binds the button and stores the record, then chooses between
 * the unlocked, reachable and locked looks. A press either selects an unlocked item or, while the
 * advert badge is visible, requests an advert whose reward unlocks and selects the item.
 */
#include "game/shop/Item.h"

#include "engine/Color.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/SDKManager.h"
#include "game/shop/UIBox.h"
#include "game/unlock/UnlockManager.h"

#include <string>

namespace salon
{

namespace
{
// Child `index` of the goods image (0: level label holder, 1: money-lock marker); null when missing.
engine::GameObject* GoodsChild(const engine::Ref<engine::Image>& goods, int index)
{
    if (!goods || index >= goods->transform->childCount()) return nullptr;
    return goods->transform->GetChild(index)->gameObject;
}

void SetShown(engine::GameObject* object, bool shown)
{
    if (object) object->SetActive(shown);
}

std::shared_ptr<engine::Sprite> LoadIcon(const std::string& path)
{
    const std::string prefix = "Texture/";
    // The loader gets a path without the leading folder: "Texture/icons/a" becomes "icons/a", and
    // a path without that prefix passes unchanged.
    std::shared_ptr<engine::Texture> texture =
        engine::Texture::Load(path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path);
    return texture ? engine::Sprite::Create(texture) : nullptr;
}
} // namespace

void Item::InitData(const UnlockData& data)
{
    bg = GetComponent<engine::Image>();
    if (transform->childCount() > 0)
    {
        engine::GameObject* goods = transform->GetChild(0)->gameObject;
        goodsImage = goods->GetComponent<engine::Image>();
        selectedButton = goods->GetComponent<engine::Button>();
    }
    // A slot may be filled again; without the flag each refill would add another listener and one
    // press would run Selected several times.
    if (selectedButton && !clickRegistered)
    {
        clickRegistered = true;
        engine::Ref<Item> self(this);
        selectedButton->onClick.AddListener(
            [self]
            {
                if (self) self->Selected();
            });
    }
    // Stored before the calls below, because Unlock and ShowGoods read the record from this field.
    unlockData = data;
    // A locked slot keeps its locked look; Unlock gives it the item's picture.
    if (UnlockManager::IsUnlocked(data.id))
        Unlock();
    else if (UnlockManager::curlevel >= data.level)
        ShowGoods();

    engine::GameObject* label = GoodsChild(goodsImage, 0);
    engine::Text* text = nullptr;
    if (label && label->transform->childCount() > 0)
        text = label->transform->GetChild(0)->gameObject->GetComponent<engine::Text>();
    // The label shows one less than the record's level: level 5 reads "LEVEL 4". It is written
    // even when its holder is hidden.
    if (text) text->text = "LEVEL " + std::to_string(static_cast<long long>(data.level) - 1) + "\nUNLOCK";
}

void Item::ShowGoods()
{
    isShow = true;
    SetShown(GoodsChild(goodsImage, 0), false);
    // A negative order marks goods bought with money; the others get the advert badge.
    if (unlockData.order < 0)
        SetShown(GoodsChild(goodsImage, 1), true);
    else
        SetShown(adImage.Get(), true);
}

void Item::Unlock()
{
    isUnlock = true;
    if (bg) bg->sprite = unlockBgSprite;
    if (goodsImage)
    {
        goodsImage->color = engine::Color::white();
        SetShown(GoodsChild(goodsImage, 0), false);
        SetShown(GoodsChild(goodsImage, 1), false);
        // When there is no icon name or the texture does not load, the image keeps its present
        // sprite.
        if (std::optional<std::string> icon = UnlockManager::GetUnlockDataIconName(unlockData.id))
            if (std::shared_ptr<engine::Sprite> sprite = LoadIcon(*icon)) goodsImage->sprite = sprite;
    }
    // Also reached from InitData for a record that is already unlocked, so this call repeats for
    // such items.
    UnlockManager::SetUnlockData(unlockData.id);
}

void Item::Selected()
{
    if (adPending) return;
    if (isUnlock)
    {
        // The slot's parent is its page, the page's parent the box.
        engine::Transform* page = transform->parent();
        engine::Transform* boxTransform = page ? page->parent() : nullptr;
        // The box's selection is cleared first, so that the frame turned on below is not cleared
        // with it.
        if (UIBox* box = boxTransform ? boxTransform->gameObject->GetComponent<UIBox>() : nullptr) box->CancelAllItem();
        SetShown(selectedBgSprite.Get(), true);
        engine::Settings::SetInt(UnlockManager::UNLOCK_ + unlockData.typeName, unlockData.typeId);
        engine::Log::Info("shop", "解锁：unlock_{}___{}", unlockData.typeName, unlockData.typeId);
    }
    // isShow stays true after an unlock, so the badge's active state is what decides whether a
    // press asks for an advert.
    if (isShow && adImage && adImage->activeSelf()) Ad();
}

void Item::CancelSelected()
{
    if (isUnlock) SetShown(selectedBgSprite.Get(), false);
}

bool Item::Check(int typeId) const
{
    return unlockData.typeId == typeId;
}

void Item::Ad()
{
    if (adPending) return;
    engine::Ref<Item> self(this);
    AdsManager::RequestReward(UNLOCK_PLACEMENT,
                              [self]
                              {
                                  if (!self) return;
                                  self->Unlock();
                                  // The badge is hidden and adPending cleared before Selected
                                  // runs; otherwise Selected would return early or request another
                                  // advert.
                                  SetShown(self->adImage.Get(), false);
                                  self->adPending = false;
                                  self->Selected();
                                  SDKManager::LogRewardAd(SDKManager::CurrentLevelText(), UNLOCK_PLACEMENT);
                              });
    // Read back from the manager instead of assumed true, so a request that leaves nothing pending
    // does not block the slot.
    adPending = AdsManager::IsAnyRewardedPending();
    if (adPending && selectedButton) selectedButton->interactable = false;
}

void Item::Update()
{
    if (!adPending || AdsManager::IsAnyRewardedPending()) return;
    adPending = false;
    if (selectedButton) selectedButton->interactable = true;
}

} // namespace salon
