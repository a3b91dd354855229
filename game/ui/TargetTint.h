#pragma once

#include "engine/Component.h"

namespace salon
{

// Scene content of the HUD: tints its object's graphic with the level's target colour (the recipe's mix,
// made opaque), so the target pictures show what is scored. Nothing in the level flow tints them.
class TargetTint : public engine::Component
{
protected:
    void Update() override;
};

} // namespace salon
