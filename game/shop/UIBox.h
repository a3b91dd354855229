#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Sequence.h"
#include "game/config/UnlockData.h"

#include <vector>

namespace engine
{
class RectTransform;
}

namespace salon
{

class Item;
class Page;
class PageSign;

// One shop tab: a row of pages (its object is the scroll content) with a row of dots. Pages are copies of
// the inactive template `zeroPage`, side by side with 10 units between them.
class UIBox : public engine::Component
{
public:
    engine::Ref<engine::GameObject> zeroPage;         // page template (inactive)
    engine::Ref<PageSign> pageSign;                   // the dot row
    std::vector<engine::Ref<Page>> pages;             // pages in order
    std::vector<engine::Ref<Item>> items;             // every filled slot in fill order
    engine::Ref<engine::RectTransform> rectTransform; // own rect: the scroll content
    int count = 0;                                    // items placed
    float offsetMin = 0.0f;                           // content's left offset read this frame
    bool pageMove = false;                            // a page transfer is running

    static constexpr float PAGE_SPACING = 10.0f; // canvas units between pages
    static constexpr float TRANSFER_SECONDS = 0.3f;

    void InitBox(const std::vector<UnlockData>& list);
    void AddItem(const UnlockData& record);
    engine::GameObject* AddPage();
    void ShowBox();
    void HideBox();
    // Selects the first item showing `typeId`; nothing when none does.
    void ChoiceRecord(int typeId);
    void CancelAllItem();
    // Pages to `index`; with isForce, a running transfer is left alone.
    void TransferPage(int index, bool isForce = false);
    // Picks a random locked shop item, pages to it and plays the unlock animation.
    void RandomUnlockItem();
    // True when RandomUnlockItem would find an item: a reached, locked shop item that no running unlock
    // animation has taken already.
    bool HasRandomUnlockItem() const;
    // Lights the dot of the page scrolled 60 % of the way to.
    void PageSignUpdate();
    void ChoiceFirst();
    Item* GetItem(int typeId);
    bool Unlocked() const;

    engine::Sequence TransferPageCoroutine(int index);
    engine::Sequence UnlockAnimation(engine::Ref<Page> page, engine::Ref<Item> target);

protected:
    void Start() override;
    void Update() override;

private:
    engine::SequenceId transfer = 0; // the running transfer; 0 when none
    engine::Ref<Item> unlocking;     // the item a running unlock animation ends with; null when none

    bool IsRandomUnlockCandidate(const Item* item) const;
    float TemplateWidth() const;
    void BindDots();
};

} // namespace salon
