#pragma once

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEvent.h"

namespace engine
{

// A scroll view: dragging moves `content` inside `viewport`.
//
// normalizedPosition per axis: 0 = content's left (bottom) edge at the viewport's left (bottom) edge,
// 1 = its right (top) edge at the viewport's right (top) edge. When the content is not larger than the
// viewport along an axis, that axis reads 0 or 1 by which side it stands out (and setting it does nothing).
// onValueChanged hears the position whenever the content moved in a frame (from a drag, inertia, elastic
// return, a setter or another writer such as a tween); it is reported in LateUpdate and by the setters.
//
// A view whose pages snap under the control of other code (tweening the content) wants
// movementType Clamped and inertia false; a write to the content by someone else stops the inertia anyway.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler
{
public:
    enum class MovementType
    {
        Unrestricted, // content may leave the viewport
        Elastic,      // may be pulled past the edges and springs back
        Clamped       // stays within the edges
    };

    Ref<RectTransform> content;  // the moving rect, usually a child of the viewport
    Ref<RectTransform> viewport; // null: this object's own rect
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // seconds (roughly) to spring back
    bool inertia = true;             // keep moving after release
    float decelerationRate = 0.135f; // velocity kept after one second of inertia
    UIEvent<Vector2> onValueChanged; // the new normalizedPosition

    Vector2 normalizedPosition() const;
    void SetNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float value);
    // Canvas units per second along each axis.
    Vector2 velocity() const { return currentVelocity; }
    void StopMovement() { currentVelocity = {0, 0}; }
    bool IsDragging() const { return dragging; }

    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    // Content and view bounds in the view's local space: min and max corners.
    void Bounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const;
    // How far the content stands past the allowed range after moving by `delta` (view units).
    Vector2 Overshoot(Vector2 delta) const;
    // Moves the content by a delta given in the view's local space.
    void MoveContent(Vector2 viewDelta);
    void ReportIfMoved();

    bool dragging = false;
    int dragPointer = PointerEventData::MOUSE_ID;
    Vector2 pointerStart{0, 0}; // view-local point where the drag began
    Vector2 contentStart{0, 0}; // content position (view-local) when the drag began
    Vector2 currentVelocity{0, 0};
    Vector2 previousContent{0, 0};     // content position (view-local) at the last check
    Vector2 reportedPosition{-1, -1};  // last normalizedPosition sent to onValueChanged
    Vector3 lastWrittenLocal{0, 0, 0}; // content localPosition after our last move (detects other writers)
    bool hasReported = false;
};

} // namespace engine
