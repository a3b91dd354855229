#pragma once

#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Transform.h"

#include <array>

namespace engine
{

// The transform of a UI element: a rectangle placed against its parent's rectangle.
//
// Units: anchoredPosition, sizeDelta, offsets and rect() are canvas units (local to the parent, before the
// canvas scale). World positions are screen pixels (the canvas root carries the scale), so position() is
// the pivot's screen point and SetPosition of a screen point moves the pivot there.
//
// localPosition stays the stored truth (tweens and SetPosition write it); anchoredPosition is the pivot's
// offset from the anchor reference point, which depends on the anchors, the pivot and the parent's rect.
// When a parent's rect changes (its size, anchors or pivot, or the screen), the children keep their
// anchoredPosition and sizeDelta and move accordingly. Re-parenting with worldPositionStays keeps the world
// position; without it (Instantiate under a parent, CreateUIObject) it keeps anchoredPosition.
class RectTransform : public Transform
{
public:
    RectTransform() = default;
    RectTransform(const RectTransform& other);
    ~RectTransform() override = default;

    enum class Axis
    {
        Horizontal,
        Vertical
    };

    // Anchors: fractions of the parent's rect (0,0 bottom left; 1,1 top right). Setters keep anchoredPosition.
    Vector2 anchorMin() const { return anchorMinValue; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMaxValue; }
    void SetAnchorMax(Vector2 value);
    // The point the element is positioned and scaled about, as a fraction of its own rect.
    Vector2 pivot() const { return pivotValue; }
    void SetPivot(Vector2 value);
    // Pivot relative to the anchor reference point, canvas units.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // Size minus the anchors' span of the parent's size: the size itself when both anchors coincide.
    Vector2 sizeDelta() const { return sizeDeltaValue; }
    void SetSizeDelta(Vector2 value);
    // The lower-left (offsetMin) and upper-right (offsetMax) corner relative to their anchors.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);
    // Sets the size along one axis keeping the anchors (sizeDelta absorbs the anchors' span).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in local units: x, y is the lower-left corner relative to the pivot.
    Rect rect() const;
    // World corners (screen pixels under a canvas): bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    // True when the screen point lies inside the world corners (rotation and scale honoured).
    bool ContainsScreenPoint(Vector2 screenPoint) const;

    // Re-applies anchoring to the children after this rect changed; the setters call it.
    void UpdateChildrenLayout();

    void OnHierarchyChanged() override;

private:
    // The anchor reference point in the parent's local space for the current anchors, pivot and parent rect.
    Vector2 ComputeAnchorReference() const;
    // Moves localPosition so that anchoredPosition is `value` against the current anchor reference.
    void PlaceAt(Vector2 anchored);
    // Sets an anchor or the pivot, keeping anchoredPosition (the setters of anchorMin, anchorMax and pivot).
    void SetKeepingAnchoredPosition(Vector2& field, Vector2 value);
    // The parent's rect; all zero when the parent is no RectTransform.
    Rect ParentRect() const;

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 sizeDeltaValue{100, 100};
    Vector2 anchorReference{0, 0}; // the anchor reference point localPosition was last placed against
};

} // namespace engine
