/*
 * Combines the settings of nested groups by walking from a transform to the root. The three
 * queries share one walk and differ only in how they fold each group in; with no enabled group
 * they return 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/GameObject.h"

namespace engine
{

namespace
{
// Visits the enabled groups from `t` upwards, stopping after an object with a group that ignores its parents.
template <class F> void ForEachGroup(const Transform* t, F&& visit)
{
    for (; t; t = t->parent())
    {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject->GetComponents<CanvasGroup>())
        {
            if (!g->enabled()) continue;
            visit(*g);
            // The flag ends the walk only after this object's other groups are visited; a disabled
            // group can't set it.
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const Transform* t)
{
    float alpha = 1.0f;
    ForEachGroup(t, [&alpha](const CanvasGroup& g) { alpha *= g.alpha; });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const Transform* t)
{
    bool value = true;
    ForEachGroup(t, [&value](const CanvasGroup& g) { value = value && g.interactable; });
    return value;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const Transform* t)
{
    bool value = true;
    ForEachGroup(t, [&value](const CanvasGroup& g) { value = value && g.blocksRaycasts; });
    return value;
}

} // namespace engine
