#pragma once

#include "engine/Math.h"

#include <functional>

namespace salon
{

// Turns the first touch (or, without touches, the left mouse button) into four gesture callbacks with a
// screen position in pixels. Presses on a UI element are not passed on, so a HUD button never moves the
// pen. A plain object owned by the level controller, polled once per frame in the painting phases.
class UserInput
{
public:
    using Callback = std::function<void(engine::Vector2)>;

    bool moving = false;              // mouse only: a press is in progress and its start was sent
    engine::Vector3 prevPos{0, 0, 0}; // mouse only: position at the previous poll (px, z 0)
    float threshold = 1.0f;           // mouse only: px below which a held button counts as still
    Callback controlStart;            // gesture start; absent callbacks are not called
    Callback controlMove;             // gesture moved
    Callback controlStationary;       // gesture held still; may be absent
    Callback controlEnd;              // gesture end

    UserInput(Callback start, Callback move, Callback end);
    UserInput(Callback start, Callback move, Callback stationary, Callback end);

    // One poll; call it once per frame. At most one callback for a touch, start plus one for a mouse press.
    void UserControl();

private:
    static void Call(const Callback& callback, engine::Vector2 pos);
};

} // namespace salon
