#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/config/UnlockData.h"

#include <vector>

namespace salon
{

class Item;

// One page of a shop box: its direct children are the slots, filled in child order.
class Page : public engine::Component
{
public:
    int size = 6;                         // slots per page
    int count = 0;                        // slots filled
    std::vector<engine::Ref<Item>> items; // filled slots in order

    // Fills the next slot with `record`; null (logged) when the page has no slot left.
    Item* AddItem(const UnlockData& record);
    // Entry animation of every slot, staggered by three fixed steps.
    void PlayItemAnimation();
};

} // namespace salon
