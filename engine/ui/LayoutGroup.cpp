#include "engine/ui/LayoutGroup.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace engine
{

std::vector<LayoutGroup*>& LayoutGroup::Existing()
{
    static std::vector<LayoutGroup*> groups;
    return groups;
}

LayoutGroup::LayoutGroup()
{
    Existing().push_back(this);
}

LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), padding(other.padding), childAlignment(other.childAlignment)
{
    Existing().push_back(this);
}

LayoutGroup::~LayoutGroup()
{
    std::erase(Existing(), this);
}

void LayoutGroup::LayoutTree(Transform* root)
{
    if (!root || !root->gameObject->activeSelf()) return;
    // Few objects carry a group: those in the active subtree are found from their side rather than by walking
    // every object under the root on every frame.
    struct InTree
    {
        std::vector<size_t> path; // child indices from the root down to the group's object
        LayoutGroup* group;
    };
    std::vector<InTree> found;
    for (LayoutGroup* g : Existing())
    {
        if (!g->gameObject || g->IsDestroying() || g->gameObject->IsDestroying()) continue;
        const Transform* t = g->transform;
        while (t && t != root && t->gameObject->activeSelf())
            t = t->parent();
        if (t != root) continue; // elsewhere, or under an inactive object
        InTree entry{{}, g};
        for (t = g->transform; t != root; t = t->parent())
        {
            const std::vector<Transform*>& siblings = t->parent()->Children();
            entry.path.push_back(
                static_cast<size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
        }
        std::reverse(entry.path.begin(), entry.path.end());
        found.push_back(std::move(entry));
    }
    // Parents before children, siblings in child order, an object's groups in component order.
    std::stable_sort(found.begin(), found.end(), [](const InTree& a, const InTree& b) { return a.path < b.path; });
    for (const InTree& entry : found)
        if (entry.group->enabled()) entry.group->Layout();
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
