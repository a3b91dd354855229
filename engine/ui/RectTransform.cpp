/*
 * Keeps a UI rectangle placed against its parent's rectangle. Only localPosition is stored; the
 * anchored position is its distance from anchorReference, which is cached and not recomputed on
 * reading. A setter that moves the reference point therefore takes the anchored position first,
 * then calls PlaceAt to refresh the reference and localPosition, and finally UpdateChildrenLayout
 * to carry the change down. Sizes are not cached: rect() works them out from the chain of parents
 * on each call.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine
{

namespace
{
float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}
} // namespace

RectTransform::RectTransform(const RectTransform& other)
    : Transform(other), anchorMinValue(other.anchorMinValue), anchorMaxValue(other.anchorMaxValue),
      pivotValue(other.pivotValue), sizeDeltaValue(other.sizeDeltaValue), anchorReference(other.anchorReference)
{
}

Rect RectTransform::ParentRect() const
{
    if (auto* p = CastComponent<RectTransform>(parent())) return p->rect();
    return {};
}

Vector2 RectTransform::ComputeAnchorReference() const
{
    Rect r = ParentRect();
    Vector2 parentMin{r.x, r.y};
    Vector2 parentSize{r.width, r.height};
    // With separate anchors the pivot picks the point between them. In a parent spanning -100 to
    // 100, anchors 0 and 1 with pivot 0.25 give -100 + 200 * 0.25 = -50.
    Vector2 anchorPoint = anchorMinValue + (anchorMaxValue - anchorMinValue) * pivotValue;
    return parentMin + parentSize * anchorPoint;
}

void RectTransform::PlaceAt(Vector2 anchored)
{
    anchorReference = ComputeAnchorReference();
    localPosition.x = anchorReference.x + anchored.x;
    localPosition.y = anchorReference.y + anchored.y;
}

Vector2 RectTransform::anchoredPosition() const
{
    return Vector2(localPosition.x, localPosition.y) - anchorReference;
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    PlaceAt(value);
}

void RectTransform::SetKeepingAnchoredPosition(Vector2& field, Vector2 value)
{
    // Must be read before PlaceAt replaces anchorReference, or the old offset is lost.
    Vector2 anchored = anchoredPosition();
    field = value;
    PlaceAt(anchored);
    UpdateChildrenLayout();
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    SetKeepingAnchoredPosition(anchorMinValue, value);
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    SetKeepingAnchoredPosition(anchorMaxValue, value);
}

void RectTransform::SetPivot(Vector2 value)
{
    SetKeepingAnchoredPosition(pivotValue, value);
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    // The reference point does not depend on sizeDelta, so localPosition stays and only the
    // children need placing again.
    if (value == sizeDeltaValue) return;
    sizeDeltaValue = value;
    UpdateChildrenLayout();
}

Vector2 RectTransform::offsetMin() const
{
    return anchoredPosition() - sizeDeltaValue * pivotValue;
}

Vector2 RectTransform::offsetMax() const
{
    return anchoredPosition() + sizeDeltaValue * (Vector2(1, 1) - pivotValue);
}

void RectTransform::SetOffsetMin(Vector2 value)
{
    // The opposite corner stays put. With pivot 0.5, size 100 and anchored position 0, moving
    // offsetMin from -50 to -70 gives size 120 and position -10, so offsetMax is still 50.
    Vector2 offset = value - offsetMin();
    Vector2 anchored = anchoredPosition() + offset * (Vector2(1, 1) - pivotValue);
    sizeDeltaValue -= offset;
    PlaceAt(anchored);
    UpdateChildrenLayout();
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    Vector2 offset = value - offsetMax();
    Vector2 anchored = anchoredPosition() + offset * pivotValue;
    sizeDeltaValue += offset;
    PlaceAt(anchored);
    UpdateChildrenLayout();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    Rect r = ParentRect();
    Vector2 parentSize{r.width, r.height};
    int i = axis == Axis::Horizontal ? 0 : 1;
    Vector2 value = sizeDeltaValue;
    // In a parent 200 wide with anchors 0 and 1, a size of 150 stores -50.
    value[i] = size - parentSize[i] * (anchorMaxValue[i] - anchorMinValue[i]);
    SetSizeDelta(value);
}

Rect RectTransform::rect() const
{
    Rect r = ParentRect();
    Vector2 parentSize{r.width, r.height};
    Vector2 size = sizeDeltaValue + (anchorMaxValue - anchorMinValue) * parentSize;
    return {-pivotValue.x * size.x, -pivotValue.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    Rect r = rect();
    Matrix4 m = localToWorldMatrix();
    auto world = [&m](float x, float y) { return Vector3(m * Vector4(x, y, 0, 1)); };
    return {world(r.x, r.y), world(r.x, r.y + r.height), world(r.x + r.width, r.y + r.height),
            world(r.x + r.width, r.y)};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const
{
    auto c = GetWorldCorners();
    Vector2 q[4] = {{c[0].x, c[0].y}, {c[1].x, c[1].y}, {c[2].x, c[2].y}, {c[3].x, c[3].y}};
    // The corners form a parallelogram; inside means on the same side of all four edges.
    float area = Cross(q[1] - q[0], q[3] - q[0]);
    // A rect collapsed to a line or point contains nothing; the negated test also rejects NaN.
    if (!(std::fabs(area) > 1e-6f)) return false;
    float sign = area > 0 ? 1.0f : -1.0f; // negative area: the corners run clockwise (unmirrored)
    for (int i = 0; i < 4; i++)
    {
        Vector2 a = q[i];
        Vector2 b = q[(i + 1) % 4];
        // A point exactly on an edge gives 0 and counts as inside.
        if (Cross(b - a, screenPoint - a) * sign < 0) return false;
    }
    return true;
}

void RectTransform::UpdateChildrenLayout()
{
    for (Transform* child : Children())
    {
        auto* rt = CastComponent<RectTransform>(child);
        if (!rt) continue;
        // Not a no-op: the argument is measured against the old reference, then PlaceAt computes
        // the new one. If the parent's right edge goes from 100 to 150, a child anchored there at
        // -10 moves from 90 to 140.
        rt->PlaceAt(rt->anchoredPosition());
        rt->UpdateChildrenLayout();
    }
}

void RectTransform::OnHierarchyChanged()
{
    if (parentedKeepingWorld)
        anchorReference = ComputeAnchorReference(); // Transform kept the world position
    else
        PlaceAt(anchoredPosition()); // anchoredPosition as against the old parent
    UpdateChildrenLayout();
}

} // namespace engine
