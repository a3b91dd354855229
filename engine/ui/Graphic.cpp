/*
 * Finds a graphic's rect and canvas, and decides whether pointers can hit it.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

RectTransform* Graphic::rectTransform() const
{
    return CastComponent<RectTransform>(transform);
}

Canvas* Graphic::canvas() const
{
    return GetComponentInParent<Canvas>();
}

bool Graphic::IsRaycastable() const
{
    if (!raycastTarget || !isActiveAndEnabled() || !rectTransform()) return false;
    // Every canvas above must be enabled, the root one included.
    bool underCanvas = false;
    // Goes on past the nearest canvas, because one disabled canvas higher up also rules out a hit.
    for (Transform* t = transform; t; t = t->parent())
        if (Canvas* c = t->gameObject->GetComponent<Canvas>())
        {
            if (!c->enabled()) return false;
            underCanvas = true;
        }
    // Without a canvas above or on the object, the group check isn't reached.
    return underCanvas && CanvasGroup::EffectiveBlocksRaycasts(transform);
}

} // namespace engine
