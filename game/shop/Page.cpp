/*
 * Fills a page's child slots one after another and starts their entry animations. The count of
 * filled slots doubles as the index of the next child to use.
 */
#include "game/shop/Page.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "game/shop/Item.h"
#include "game/ui/UIAnimation.h"

namespace salon
{

Item* Page::AddItem(const UnlockData& record)
{
    if (count < 0 || count >= transform->childCount())
    {
        engine::Log::Error("shop", "page {} has no slot {} for record {}", gameObject->name, count, record.id);
        return nullptr;
    }
    Item* item = transform->GetChild(count)->gameObject->GetComponent<Item>();
    if (!item)
    {
        engine::Log::Error("shop", "slot {} of page {} is no item", count, gameObject->name);
        return nullptr;
    }
    // Reached only with a valid slot, so items and count grow together; a failed call changes
    // neither.
    items.push_back(item);
    item->InitData(record);
    count++;
    return item;
}

void Page::PlayItemAnimation()
{
    for (int i = 0; i < transform->childCount(); i++)
    {
        std::vector<UIAnimation*> animations = transform->GetChild(i)->gameObject->GetComponents<UIAnimation>();
        if (animations.empty()) continue;
        // The delay grows with the child index: with a fixed step of 0.02 seconds, child 2 waits
        // 0.12 seconds. Children without an animation still use up their turn.
        animations[0]->ShowAnimation(static_cast<float>(i) * 3.0f * engine::Time::fixedDeltaTime);
    }
}

} // namespace salon
