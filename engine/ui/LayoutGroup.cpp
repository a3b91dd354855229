#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void LayoutGroup::LayoutTree(Transform* root)
{
    if (!root || !root->gameObject->activeSelf()) return;
    for (LayoutGroup* g : root->gameObject->GetComponents<LayoutGroup>())
        if (g->enabled()) g->Layout();
    for (Transform* child : root->Children())
        LayoutTree(child);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const
{
    std::vector<RectTransform*> out;
    for (Transform* child : transform->Children())
        if (child->gameObject->activeSelf() && !child->gameObject->IsDestroying())
            if (auto* rt = CastComponent<RectTransform>(child)) out.push_back(rt);
    return out;
}

std::optional<Vector2> LayoutGroup::InnerSize() const
{
    auto* self = CastComponent<RectTransform>(transform);
    if (!self) return std::nullopt;
    Rect area = self->rect();
    return Vector2(area.width - padding.left - padding.right, area.height - padding.top - padding.bottom);
}

void LayoutGroup::Place(RectTransform& child, Vector2 topLeft, Vector2 size)
{
    if (child.anchorMin() != Vector2(0, 1)) child.SetAnchorMin({0, 1});
    if (child.anchorMax() != Vector2(0, 1)) child.SetAnchorMax({0, 1});
    child.SetSizeDelta(size);
    Vector2 pivot = child.pivot();
    child.SetAnchoredPosition({topLeft.x + size.x * pivot.x, -(topLeft.y + size.y * (1 - pivot.y))});
}

Vector2 LayoutGroup::AlignmentFraction() const
{
    int i = static_cast<int>(childAlignment); // rows of three: upper, middle, lower
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

} // namespace engine
