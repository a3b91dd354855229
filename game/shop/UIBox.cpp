/*
 * Lays goods out on a row of pages, scrolls between the pages and runs the random unlock of one
 * shop item. Records pass through AddItem, which opens a page when the existing ones are full;
 * AddPage then resizes the scroll content to match. RandomUnlockItem draws an item, then starts a
 * page transfer and the unlock animation side by side. `unlocking` reserves the drawn item until
 * the animation has unlocked it and had ShopPanel refresh its buy button.
 */
#include "game/shop/UIBox.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shop/Item.h"
#include "game/shop/Page.h"
#include "game/shop/PageSign.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/UIAnimation.h"
#include "game/unlock/UnlockManager.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace salon
{

namespace
{
// A record the table lacks counts as locked, with a log line (UnlockManager::IsUnlocked).
bool IsUnlockedRecord(int id)
{
    return UnlockManager::IsUnlocked(id);
}

void SetShown(engine::Image* image, bool shown)
{
    if (image) image->gameObject->SetActive(shown);
}
} // namespace

// Gives 0 when there is no template or it has no RectTransform; PageSignUpdate stops on that value
// before dividing by it.
float UIBox::TemplateWidth() const
{
    auto* rect = zeroPage ? zeroPage->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->rect().width : 0.0f;
}

void UIBox::InitBox(const std::vector<UnlockData>& list)
{
    for (const UnlockData& record : list)
        AddItem(record);
}

void UIBox::AddItem(const UnlockData& record)
{
    // Capacity is the number of pages times the first page's size: with two pages of 6, the record
    // arriving at count 12 opens a third page.
    if (pages.empty() || !pages.front() || count >= static_cast<int>(pages.size()) * pages.front()->size)
        if (!AddPage()) return;
    count++;
    if (!pages.back()) return;
    if (Item* item = pages.back()->AddItem(record)) items.push_back(item);
}

engine::GameObject* UIBox::AddPage()
{
    if (!zeroPage)
    {
        engine::Log::Error("shop", "box {} has no page template", gameObject->name);
        return nullptr;
    }
    engine::GameObject* page = engine::GameObject::Instantiate(zeroPage.Get(), zeroPage->transform->parent());
    page->SetActive(true);
    // The suffix is the number of items placed before this page, not its index: with 6 items per
    // page the second page is "Page_6".
    page->name = "Page_" + std::to_string(count);
    pages.push_back(page->GetComponent<Page>());

    // The content spans every page with the gaps between them, so a swipe can reach the last page.
    if (auto* rect = GetComponent<engine::RectTransform>())
    {
        // The right offset counts only the pages after the first: three pages 700 wide give 2 ×
        // 710 = 1420.
        const float step = TemplateWidth() + PAGE_SPACING;
        rect->SetOffsetMin(engine::Vector2(0.0f, rect->offsetMin().y));
        rect->SetOffsetMax(engine::Vector2(step * static_cast<float>(pages.size() - 1), rect->offsetMax().y));
    }
    if (pages.size() > 1 && pageSign) pageSign->AddPageSign();
    return page;
}

void UIBox::ShowBox()
{
    gameObject->SetActive(true);
    if (pageSign) pageSign->gameObject->SetActive(true);
}

void UIBox::HideBox()
{
    gameObject->SetActive(false);
    if (pageSign) pageSign->gameObject->SetActive(false);
}

void UIBox::ChoiceRecord(int typeId)
{
    for (const engine::Ref<Item>& item : items)
    {
        if (!item || !item->Check(typeId)) continue;
        // A stored choice is an unlocked item; a locked one must not start its advert on opening.
        if (!item->isUnlock)
        {
            engine::Log::Warning("shop", "stored choice {} {} is locked; nothing selected", item->unlockData.typeName,
                                 typeId);
            return;
        }
        // The old selection goes first, so that the stored item ends up as the only one chosen.
        CancelAllItem();
        item->Selected();
        return;
    }
}

void UIBox::CancelAllItem()
{
    for (const engine::Ref<Item>& item : items)
        if (item) item->CancelSelected();
}

void UIBox::ChoiceFirst()
{
    if (items.empty() || !items.front())
    {
        engine::Log::Error("shop", "选择第一个item失败");
        return;
    }
    items.front()->Selected();
}

// Walks the children of every page instead of `items`, skips children without an Item, and returns
// the first match in page order.
Item* UIBox::GetItem(int typeId)
{
    for (const engine::Ref<Page>& page : pages)
    {
        if (!page) continue;
        for (int i = 0; i < page->transform->childCount(); i++)
        {
            Item* item = page->transform->GetChild(i)->gameObject->GetComponent<Item>();
            if (item && item->Check(typeId)) return item;
        }
    }
    return nullptr;
}

// Reads each item's own isUnlock flag; an empty box counts as fully unlocked.
bool UIBox::Unlocked() const
{
    for (const engine::Ref<Item>& item : items)
        if (item && !item->isUnlock) return false;
    return true;
}

void UIBox::Start()
{
    // InitBox may have filled pages before this runs, so a page is added only when there is none.
    if (pages.empty()) AddPage();
    rectTransform = GetComponent<engine::RectTransform>();
    if (!pages.empty() && pages.front()) pages.front()->PlayItemAnimation();
    Invoke(&UIBox::BindDots, 0.5f);
}

// Reads the dot list once, half a second after Start; a dot added later gets no handler from here.
void UIBox::BindDots()
{
    if (!pageSign) return;
    engine::Ref<UIBox> self(this);
    for (size_t i = 0; i < pageSign->buttons.size(); i++)
    {
        if (!pageSign->buttons[i]) continue;
        const int index = static_cast<int>(i);
        pageSign->buttons[i]->onClick.AddListener(
            [self, index]
            {
                if (self) self->TransferPage(index, false);
            });
    }
}

void UIBox::Update()
{
    PageSignUpdate();
}

void UIBox::PageSignUpdate()
{
    if (!rectTransform) rectTransform = GetComponent<engine::RectTransform>();
    if (!rectTransform || !pageSign) return;
    offsetMin = rectTransform->offsetMin().x;
    const float w = TemplateWidth();
    if (w <= 0.0f) return;
    // The 0.4 moves the switch to 60 % of a page width: at w = 700 an offset of -410 gives
    // floor(690 / 700) = 0, and -430 gives floor(710 / 700) = 1. The gap between pages is not part
    // of w.
    const float page = std::floor((0.4f * w + std::fabs(offsetMin)) / w);
    pageSign->ChangeImage(static_cast<int>(std::clamp(page, 0.0f, 1000000.0f)));
}

void UIBox::TransferPage(int index, bool isForce)
{
    if (pageMove && isForce) return;
    // Two transfers running together would both write the offsets each frame, so the old one is
    // stopped before the new one starts from wherever the content is.
    if (transfer) StopCoroutine(transfer);
    const int last = std::max(0, static_cast<int>(pages.size()) - 1);
    transfer = StartCoroutine(TransferPageCoroutine(std::clamp(index, 0, last)));
}

engine::Sequence UIBox::TransferPageCoroutine(int index)
{
    pageMove = true;
    if (pageSign) pageSign->ChangeImage(index);
    auto* rect = GetComponent<engine::RectTransform>();
    if (!rect)
    {
        pageMove = false;
        co_return;
    }
    const float step = TemplateWidth() + PAGE_SPACING;
    // The size is raised to 1 before subtracting, because 0 - 1 on an unsigned value would wrap to
    // a huge span.
    const float span = step * static_cast<float>(std::max<size_t>(pages.size(), 1) - 1);
    const engine::Vector2 left0 = rect->offsetMin();
    const engine::Vector2 right0 = rect->offsetMax();
    const engine::Vector2 leftAim(-static_cast<float>(index) * step, 0.0f);
    float remaining = TRANSFER_SECONDS;
    do
    {
        remaining -= engine::Time::deltaTime;
        // The last frame usually takes `remaining` below zero, which would push t past 1; the cap
        // makes the content land exactly on its aim.
        const float t = std::min(1.0f, 1.0f - remaining / TRANSFER_SECONDS);
        const engine::Vector2 left = engine::Lerp(left0, leftAim, t);
        rect->SetOffsetMin(left);
        // The right edge blends towards a target that is itself moving, so it trails the left one:
        // from page 0 to 1 with a step of 710, at t = 0.5 the left edge has moved 355 and the
        // right edge 177.5. Both arrive at t = 1.
        rect->SetOffsetMax(engine::Lerp(right0, left + engine::Vector2(span, 0.0f), t));
        co_await engine::NextFrame();
    } while (remaining > 0.0f);
    PageSignUpdate();
    co_await engine::NextFrame();
    // A transfer stopped halfway does not get here; the one that replaces it sets and clears the
    // flag itself.
    pageMove = false;
    transfer = 0;
}

bool UIBox::IsRandomUnlockCandidate(const Item* item) const
{
    // A negative order marks a shop item. The item being unlocked stays locked until its animation
    // ends, so it is excluded by identity; otherwise a second purchase could draw it again.
    return item && item->isShow && !item->isUnlock && item->unlockData.order < 0 && item != unlocking.Get();
}

bool UIBox::HasRandomUnlockItem() const
{
    return std::any_of(items.begin(), items.end(),
                       [this](const engine::Ref<Item>& item) { return IsRandomUnlockCandidate(item.Get()); });
}

void UIBox::RandomUnlockItem()
{
    if (!items.empty())
    {
        // Draws with replacement until a candidate turns up. The limit ends the loop when there is
        // none; with one candidate among 30 items, a thousand misses in a row are practically
        // impossible.
        for (int draw = 0; draw < 1000; draw++)
        {
            const engine::Ref<Item>& item =
                items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
            if (!IsRandomUnlockCandidate(item.Get())) continue;
            engine::Transform* pageTransform = item->transform->parent();
            Page* page = pageTransform ? pageTransform->gameObject->GetComponent<Page>() : nullptr;
            auto at = std::find_if(pages.begin(), pages.end(),
                                   [page](const engine::Ref<Page>& p) { return p.Get() == page; });
            // An item whose page is not in `pages` has no index to scroll to, so the draw is
            // discarded.
            if (at == pages.end()) continue;
            TransferPage(static_cast<int>(at - pages.begin()), false);
            // Reserved before the animation starts, since the animation is what clears it at its
            // end.
            unlocking = item;
            StartCoroutine(UnlockAnimation(page, item));
            return;
        }
    }
    engine::Log::Info("shop", "没有可以解锁的");
}

engine::Sequence UIBox::UnlockAnimation(engine::Ref<Page> page, engine::Ref<Item> target)
{
    ShopPanel* shop = engine::GameObject::FindObjectOfType<ShopPanel>(true);
    engine::Ref<engine::Image> mask = shop ? shop->mask : nullptr;
    SetShown(mask.Get(), true);

    std::vector<engine::Ref<Item>> candidates;
    if (page)
    {
        for (int i = 0; i < page->transform->childCount(); i++)
        {
            Item* slot = page->transform->GetChild(i)->gameObject->GetComponent<Item>();
            if (slot && slot->unlockData.id != 0 && slot->unlockData.order < 0 &&
                !IsUnlockedRecord(slot->unlockData.id))
                candidates.push_back(slot);
        }
    }
    // Adding the target keeps the list from being empty, which the random index below relies on. A
    // target that also passed the filter is listed twice and flashes more often.
    candidates.push_back(target);

    Item* previous = nullptr;
    const int n = static_cast<int>(candidates.size());
    // Ten flashes 0.1 s apart, about a second in all, are only for show: the target was chosen
    // before the animation began.
    for (int stepIndex = 0; stepIndex < 10; stepIndex++)
    {
        Item* pick = candidates[static_cast<size_t>(engine::Random::Range(0, n))].Get();
        // Up to five redraws avoid flashing the same slot twice running; with a single distinct
        // slot they run out and it repeats.
        for (int redraw = 0; redraw < 5 && pick == previous; redraw++)
            pick = candidates[static_cast<size_t>(engine::Random::Range(0, n))].Get();
        previous = pick;
        if (pick)
        {
            std::vector<UIAnimation*> animations = pick->gameObject->GetComponents<UIAnimation>();
            if (animations.size() > 1) animations[1]->ShowAnimation(0.0f);
        }
        co_await engine::Wait(0.1f);
    }
    if (target)
    {
        if (target->bg) target->bg->color = engine::Color::white();
        // Unlocking has to come before selecting, because selecting a locked item starts its
        // advert.
        target->Unlock();
        target->Selected();
    }
    // Released only after Unlock, so the item cannot become a candidate again in between.
    unlocking = nullptr;
    SetShown(mask.Get(), false);
    if (shop) shop->RefreshBuyButton(); // the tab may have nothing left to buy
}

} // namespace salon
