/*
 * Scrolls content inside a view by dragging, inertia, spring-back and direct setters. Positions
 * are compared in the view's local space, where Bounds measures both rects and Overshoot gives the
 * correction back to the edges. OnDrag moves the content at once, while LateUpdate measures
 * velocity during a drag and applies it afterwards. Moves go through MoveContent, which records
 * the position written so that LateUpdate can recognise a move made by other code. Listeners hear
 * a change from the setters or at the end of LateUpdate, with reportedPosition shared between them
 * to prevent repeats.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <cmath>
#include <limits>

namespace engine
{

namespace
{
constexpr float STOP_SPEED = 1.0f; // canvas units per second below which motion stops

// Critically damped approach of `current` to `target` (the classic smooth-damp spring).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target))
    {
        // The two comparisons agree once the target is reached or passed: going from 0 to 10, a
        // result of 10.2 gives true twice; going from 10 to 0, -0.2 gives false twice.
        result = target;
        velocity = 0;
    }
    return result;
}

// How far a pull past the edge shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize)
{
    if (!(viewSize > 0)) return 0;
    float sign = overStretching < 0 ? -1.0f : 1.0f;
    // Approaches viewSize but never reaches it: in a view of 100, a pull of 100 shows as about
    // 35.5.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}
} // namespace

RectTransform* ScrollRect::ViewRect() const
{
    if (viewport) return viewport.Get();
    return CastComponent<RectTransform>(transform);
}

void ScrollRect::Bounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const
{
    RectTransform* view = ViewRect();
    viewMin = viewMax = contentMin = contentMax = {0, 0};
    if (!view || !content) return;
    Rect r = view->rect();
    viewMin = {r.x, r.y};
    viewMax = {r.x + r.width, r.y + r.height};
    Matrix4 toView = view->worldToLocalMatrix();
    bool first = true;
    for (const Vector3& corner : content->GetWorldCorners())
    {
        // The corners may be rotated or scaled against the view, so the bounds become the
        // axis-aligned box around all four.
        Vector4 p = toView * Vector4(corner, 1);
        Vector2 q(p.x, p.y);
        contentMin = first ? q : glm::min(contentMin, q);
        contentMax = first ? q : glm::max(contentMax, q);
        first = false;
    }
}

Vector2 ScrollRect::normalizedPosition() const
{
    Vector2 viewMin, viewMax, contentMin, contentMax;
    Bounds(viewMin, viewMax, contentMin, contentMax);
    Vector2 out{0, 0};
    for (int i = 0; i < 2; i++)
    {
        float contentSize = contentMax[i] - contentMin[i];
        float viewSize = viewMax[i] - viewMin[i];
        // Equal sizes belong here too, since the division below would be by zero. Otherwise, a
        // view from 0 to 100 over content from -50 to 250 reads 50 / 200 = 0.25.
        if (contentSize <= viewSize)
            out[i] = viewMin[i] > contentMin[i] ? 1.0f : 0.0f;
        else
            out[i] = (viewMin[i] - contentMin[i]) / (contentSize - viewSize);
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    if (!content || !ViewRect()) return;
    Vector2 before = normalizedPosition();
    Vector2 viewMin, viewMax, contentMin, contentMax;
    Bounds(viewMin, viewMax, contentMin, contentMax);
    Vector2 delta{0, 0};
    for (int i = 0; i < 2; i++)
    {
        float contentSize = contentMax[i] - contentMin[i];
        float viewSize = viewMax[i] - viewMin[i];
        // Inverse of normalizedPosition: for the same 0 to 100 view and -50 to 250 content, 0.5
        // gives 0 - 100 + 50 = -50, putting the content's edge at -100. The value is not clamped,
        // so one outside 0..1 goes past the edge.
        if (contentSize > viewSize) delta[i] = viewMin[i] - value[i] * (contentSize - viewSize) - contentMin[i];
    }
    StopMovement();
    MoveContent(delta);
    Vector2 after = normalizedPosition();
    if (after != before)
    {
        // Stored before the listeners run, so LateUpdate does not send the same position again.
        reportedPosition = after;
        hasReported = true;
        onValueChanged.Invoke(after);
    }
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::MoveContent(Vector2 viewDelta)
{
    RectTransform* view = ViewRect();
    if (!view || !content || viewDelta == Vector2(0, 0)) return;
    // A w of 0 makes this a direction, so the matrices' translation does not add to the delta.
    Vector4 world = view->localToWorldMatrix() * Vector4(viewDelta, 0, 0);
    Vector4 local = content->parent() ? content->parent()->worldToLocalMatrix() * world : world;
    content->localPosition += Vector3(local.x, local.y, 0);
    lastWrittenLocal = content->localPosition;
}

Vector2 ScrollRect::Overshoot(Vector2 delta) const
{
    Vector2 offset{0, 0};
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 viewMin, viewMax, contentMin, contentMax;
    Bounds(viewMin, viewMax, contentMin, contentMax);
    Vector2 pivot = content ? content->pivot() : Vector2(0.5f, 0.5f);
    for (int i = 0; i < 2; i++)
    {
        if ((i == 0 && !horizontal) || (i == 1 && !vertical)) continue;
        // Content smaller than the view counts as view-sized, grown about its pivot.
        float excess = (viewMax[i] - viewMin[i]) - (contentMax[i] - contentMin[i]);
        float lo = contentMin[i] + delta[i];
        float hi = contentMax[i] + delta[i];
        if (excess > 0)
        {
            // With pivot 0, content 60 wide in a view of 100 gets all 40 spare units on its high
            // side, so it rests against the low edge; with pivot 1 it rests against the high edge.
            lo -= excess * pivot[i];
            hi += excess * (1 - pivot[i]);
        }
        // The result is the move that brings the content back: a low edge at 20 in a view starting
        // at 0 gives -20. The small tolerance keeps rounding errors from counting as overshoot.
        if (lo > viewMin[i] + 0.001f)
            offset[i] = viewMin[i] - lo;
        else if (hi < viewMax[i] - 0.001f)
            offset[i] = viewMax[i] - hi;
    }
    return offset;
}

void ScrollRect::OnBeginDrag(const PointerEventData& eventData)
{
    RectTransform* view = ViewRect();
    if (!isActiveAndEnabled() || !content || !view) return;
    dragging = true;
    dragPointer = eventData.pointerId;
    StopMovement();
    Vector4 p = view->worldToLocalMatrix() * Vector4(eventData.position, view->position().z, 1);
    pointerStart = {p.x, p.y};
    Vector2 viewMin, viewMax, contentMax;
    // The third output is contentStart, so this call records where the content stood when the drag
    // began.
    Bounds(viewMin, viewMax, contentStart, contentMax);
    previousContent = contentStart;
}

void ScrollRect::OnDrag(const PointerEventData& eventData)
{
    RectTransform* view = ViewRect();
    if (!dragging || eventData.pointerId != dragPointer || !content || !view) return;
    Vector4 p = view->worldToLocalMatrix() * Vector4(eventData.position, view->position().z, 1);
    Vector2 pull = Vector2(p.x, p.y) - pointerStart;
    Vector2 viewMin, viewMax, contentMin, contentMax;
    Bounds(viewMin, viewMax, contentMin, contentMax);
    // Measured from the start of the drag rather than the last event, so the rubber-band reduction
    // does not build up from event to event.
    Vector2 target = contentStart + pull;
    if (!horizontal) target.x = contentMin.x;
    if (!vertical) target.y = contentMin.y;
    Vector2 offset = Overshoot(target - contentMin);
    // This puts the content exactly at the edge; Elastic then gives back a reduced part of the
    // pull. Pulled 100 past the low edge of a 100 view, the offset is -100 and the content ends
    // about 35.5 past it.
    target += offset;
    if (movementType == MovementType::Elastic)
        for (int i = 0; i < 2; i++)
            if (offset[i] != 0) target[i] -= RubberDelta(offset[i], viewMax[i] - viewMin[i]);
    MoveContent(target - contentMin);
}

void ScrollRect::OnEndDrag(const PointerEventData& eventData)
{
    // The velocity is left alone for LateUpdate to use as inertia.
    if (eventData.pointerId == dragPointer) dragging = false;
}

void ScrollRect::LateUpdate()
{
    if (!content || !ViewRect()) return;
    float dt = Time::unscaledDeltaTime;
    // Someone else moved the content (a tween, a page transfer): their motion wins over our inertia.
    if (!dragging && content->localPosition != lastWrittenLocal)
    {
        StopMovement();
        lastWrittenLocal = content->localPosition;
    }
    Vector2 viewMin, viewMax, contentMin, contentMax;
    Bounds(viewMin, viewMax, contentMin, contentMax);
    if (dt > 0)
    {
        if (!dragging)
        {
            Vector2 offset = Overshoot({0, 0});
            Vector2 target = contentMin;
            for (int i = 0; i < 2; i++)
            {
                if (movementType == MovementType::Elastic && offset[i] != 0)
                {
                    float speed = currentVelocity[i];
                    // The spring takes over from inertia on this axis while the content is past an
                    // edge, starting from the speed it already had.
                    target[i] = SmoothDamp(contentMin[i], contentMin[i] + offset[i], speed, elasticity, dt);
                    currentVelocity[i] = std::fabs(speed) < STOP_SPEED ? 0 : speed;
                }
                else if (inertia)
                {
                    // Raising to the power dt makes the slowdown independent of frame rate: at
                    // 0.135, half a second leaves about 37% of the speed.
                    currentVelocity[i] *= std::pow(decelerationRate, dt);
                    if (std::fabs(currentVelocity[i]) < STOP_SPEED) currentVelocity[i] = 0;
                    target[i] += currentVelocity[i] * dt;
                }
                else
                    currentVelocity[i] = 0;
            }
            if (movementType == MovementType::Clamped) target += Overshoot(target - contentMin);
            MoveContent(target - contentMin);
        }
        else if (inertia)
        {
            Vector2 measured = (contentMin - previousContent) / dt;
            // Blends in the new measurement gradually, a fifth of it for a 0.02 s frame. Holding
            // the pointer still measures 0 and wears the speed down, so a release after a pause
            // throws the content less.
            currentVelocity = Lerp(currentVelocity, measured, dt * 10);
        }
    }
    // Measured again because the content may have moved above; the next frame's velocity is taken
    // from this position.
    Bounds(viewMin, viewMax, contentMin, contentMax);
    previousContent = contentMin;
    ReportIfMoved();
}

void ScrollRect::ReportIfMoved()
{
    Vector2 now = normalizedPosition();
    if (!hasReported)
    {
        reportedPosition = now; // the first look is the starting point, not a change
        hasReported = true;
        return;
    }
    if (now == reportedPosition) return;
    reportedPosition = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::OnDisable()
{
    // Later OnDrag calls are then ignored until a new drag begins.
    dragging = false;
    StopMovement();
}

} // namespace engine
