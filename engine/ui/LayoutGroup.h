#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

#include <optional>
#include <vector>

namespace engine
{

class RectTransform;

// Places the active children of its object by child order (a row, a grid). Layout runs for every canvas
// in the input stage and again before drawing, parents before children; call Layout() to place the
// children at once (code that reads their positions in the frame it added them).
// Children are anchored at the group's top left; their own anchors and positions are overwritten.
class LayoutGroup : public Component
{
public:
    struct Padding
    {
        float left = 0, right = 0, top = 0, bottom = 0; // canvas units inside the group's rect
    };

    LayoutGroup();
    LayoutGroup(const LayoutGroup& other);
    ~LayoutGroup() override;

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft; // where the block of children sits in the rect

    virtual void Layout() = 0;
    // Lays out every enabled group in the active subtree of `root`, parents first.
    static void LayoutTree(Transform* root);

protected:
    // Every group in existence, in the order made: the few that are found from their side by LayoutTree.
    static std::vector<LayoutGroup*>& Existing();
    // The active children with a RectTransform, in child order.
    std::vector<RectTransform*> LayoutChildren() const;
    // The group's rect less its padding (canvas units); none when the group's object has no RectTransform.
    std::optional<Vector2> InnerSize() const;
    // Puts a child's top-left corner at `topLeft` (canvas units from the group rect's top left, y down)
    // with the given size.
    static void Place(RectTransform& child, Vector2 topLeft, Vector2 size);
    // Alignment fractions (0 left/top, 0.5 centre, 1 right/bottom).
    Vector2 AlignmentFraction() const;
};

} // namespace engine
