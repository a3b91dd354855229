#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace engine
{

void HorizontalLayoutGroup::Layout()
{
    auto* self = dynamic_cast<RectTransform*>(transform);
    if (!self) return;
    auto children = LayoutChildren();
    if (children.empty()) return;
    Rect area = self->rect();
    float innerWidth = area.width - padding.left - padding.right;
    float innerHeight = area.height - padding.top - padding.bottom;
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
