#pragma once

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine
{

// What a pointer did, as handed to the handler interfaces below.
struct PointerEventData
{
    static constexpr int MOUSE_ID = -1; // the mouse's left button; touches use their finger id (>= 0)

    int pointerId = MOUSE_ID;
    Vector2 position{0, 0};       // screen pixels, now
    Vector2 delta{0, 0};          // pixels moved since the previous frame
    Vector2 pressPosition{0, 0};  // where the press began
    bool dragging = false;        // a drag has begun (moved past the drag threshold)
    Ref<GameObject> pointerPress; // the object that took the press (null when none did)
    Ref<GameObject> hovered;      // the object of the topmost graphic under the pointer now
};

// Interfaces any component may implement to hear pointers. The event goes to the first object, from the
// graphic under the pointer up through its ancestors, with an active and enabled component implementing
// the interface; every such component on that object hears it.
class IPointerDownHandler
{
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// Sent to the object that took the press, when that pointer is released (or its press is taken by a drag).
class IPointerUpHandler
{
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A press and a release on the same object (a cancelled touch or a drag is no click).
class IPointerClickHandler
{
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler
{
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// Sent each frame the pointer moves during a drag.
class IDragHandler
{
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler
{
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

// Routes pointers to the UI. Runs in FrameStage::Input right after the raw input (Input::BeginFrame):
// raycasts each pointer (the mouse, every touch) against the canvases, records whether it is over UI
// (Input::IsPointerOverGameObject), then sends down, up, click and drag events.
//
// A press goes to the nearest pointer-down handler (or click handler) above the graphic hit. The drag
// target is the nearest drag handler above it; once the pointer has moved dragThreshold pixels from the
// press, the drag begins and the press is given up (up is sent, no click follows), so a swipe that starts
// on a button inside a scroll view scrolls instead of clicking.
class EventSystem
{
public:
    static inline float dragThreshold = 10.0f; // screen pixels from the press before a drag begins

    // One pass over the pointers; Input::BeginFrame calls it every frame.
    static void Process();
    // Forgets every pointer's state (tests).
    static void Reset();
    // The object holding a press of that pointer, or null.
    static GameObject* PressedObject(int pointerId);
};

} // namespace engine
