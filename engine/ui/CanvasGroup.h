#pragma once

#include "engine/Component.h"

namespace engine
{

// Fades and gates a whole UI subtree. Nested groups multiply their alpha; a subtree is interactable only
// when every group above it is (up to a group that ignores its parents).
class CanvasGroup : public Component
{
public:
    float alpha = 1.0f;              // 0..1, multiplies every graphic below
    bool interactable = true;        // false: buttons below take no clicks
    bool blocksRaycasts = true;      // false: graphics below are transparent to pointers
    bool ignoreParentGroups = false; // true: groups above this one have no effect below it

    // Product of the alphas of the enabled groups on `t` and above it.
    static float EffectiveAlpha(const Transform* t);
    static bool EffectiveInteractable(const Transform* t);
    static bool EffectiveBlocksRaycasts(const Transform* t);
};

} // namespace engine
