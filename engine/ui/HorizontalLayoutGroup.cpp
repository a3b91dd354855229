/*
 * Lines children up left to right at their current sizes, aligning the row as a whole horizontally
 * and each child vertically.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine
{

void HorizontalLayoutGroup::Layout()
{
    const std::optional<Vector2> inner = InnerSize();
    if (!inner) return;
    auto children = LayoutChildren();
    if (children.empty()) return;
    float innerWidth = inner->x;
    float innerHeight = inner->y;
    // Gaps lie only between children; the empty check above keeps the unsigned subtraction from
    // wrapping.
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children)
        total += c->rect().width;
    Vector2 align = AlignmentFraction();
    float x = padding.left + (innerWidth - total) * align.x;
    for (RectTransform* c : children)
    {
        Vector2 size(c->rect().width, c->rect().height);
        float y = padding.top + (innerHeight - size.y) * align.y;
        Place(*c, {x, y}, size);
        x += size.x + spacing;
    }
}

} // namespace engine
