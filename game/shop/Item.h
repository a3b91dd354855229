#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "game/config/UnlockData.h"

#include <memory>

namespace engine
{
class Button;
class Image;
class Sprite;
} // namespace engine

namespace salon
{

// One slot of a shop page, in one of four looks: not yet reachable (level label), reachable for money
// (lock marker), reachable for an advert (badge), unlocked (icon, selectable).
// Structure: own image = bg; child 0 = goods image with a button; its child 0 holds the level label (a text
// in its first child), its child 1 is the money-lock marker. At least two UIAnimations: entry, highlight.
class Item : public engine::Component
{
public:
    engine::Ref<engine::Image> bg;                    // own image; the locked look until unlocked
    engine::Ref<engine::Image> goodsImage;            // child 0: the goods icon
    engine::Ref<engine::Button> selectedButton;       // the button on child 0
    std::shared_ptr<engine::Sprite> unlockBgSprite;   // background once unlocked
    engine::Ref<engine::GameObject> selectedBgSprite; // selection frame (inactive at load)
    engine::Ref<engine::GameObject> adImage;          // advert badge (inactive at load)
    bool isShow = false;                              // shows a reachable, still locked record
    bool isUnlock = false;                            // the record is unlocked
    UnlockData unlockData;                            // the record shown

    static inline const std::string UNLOCK_PLACEMENT = "Shop_Rewrad_Unlock";

    virtual void InitData(const UnlockData& data);
    virtual void ShowGoods();
    virtual void Unlock();
    virtual void Selected();
    virtual void CancelSelected();
    virtual bool Check(int typeId) const;
    virtual void Ad();

    // True while this slot's advert has not ended: presses are ignored meanwhile.
    bool IsAdPending() const { return adPending; }

protected:
    void Update() override;

private:
    bool adPending = false;
    bool clickRegistered = false; // Selected is bound to the button once
};

} // namespace salon
