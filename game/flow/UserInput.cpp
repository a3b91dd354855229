/*
 * Turns one frame's touch or mouse state into gesture callbacks. UserControl gives touches
 * priority and returns, so the mouse branch and its stored state run only without touches. Call
 * does the sending for both branches.
 */
#include "game/flow/UserInput.h"

#include "engine/Input.h"

#include <utility>

namespace salon
{

UserInput::UserInput(Callback start, Callback move, Callback end)
    : controlStart(std::move(start)), controlMove(std::move(move)), controlEnd(std::move(end))
{
}

UserInput::UserInput(Callback start, Callback move, Callback stationary, Callback end)
    : controlStart(std::move(start)), controlMove(std::move(move)), controlStationary(std::move(stationary)),
      controlEnd(std::move(end))
{
}

void UserInput::Call(const Callback& callback, engine::Vector2 pos)
{
    // An empty std::function throws when invoked; the three-callback constructor leaves
    // controlStationary empty, so this test is required.
    if (callback) callback(pos);
}

void UserInput::UserControl()
{
    using engine::Input;

    if (Input::touchCount() > 0)
    {
        // Only the first finger is followed; while it is over the HUD nothing reaches the pen.
        engine::Touch touch = Input::GetTouch(0);
        if (Input::IsPointerOverGameObject(touch.fingerId)) return;
        switch (touch.phase)
        {
        case engine::TouchPhase::Began:
            Call(controlStart, touch.position);
            break;
        case engine::TouchPhase::Moved:
            Call(controlMove, touch.position);
            break;
        case engine::TouchPhase::Stationary:
            Call(controlStationary, touch.position);
            break;
        case engine::TouchPhase::Ended:
            Call(controlEnd, touch.position);
            break;
        case engine::TouchPhase::Canceled: // an interruption is not a release
            break;
        }
        // Leaves moving and prevPos as the last mouse poll set them.
        return;
    }

    engine::Vector3 p = Input::mousePosition();
    engine::Vector2 pos{p.x, p.y};
    if (Input::GetMouseButton(0))
    {
        if (!Input::IsPointerOverGameObject())
        {
            if (!moving)
            {
                moving = true;
                Call(controlStart, pos);
            }
            // Runs on the press frame too, right after the start. From (100, 200), a step to
            // (100.5, 200) is 0.5 px and counts as still; a step to (103, 204) is 5 px and counts
            // as a move.
            if (engine::Distance(p, prevPos) < threshold)
                Call(controlStationary, pos);
            else
                Call(controlMove, pos);
        }
    }
    else if (Input::GetMouseButtonUp(0) && !Input::IsPointerOverGameObject())
    {
        // A release over the HUD leaves `moving` set: the next press then sends no start.
        moving = false;
        Call(controlEnd, pos);
    }
    // Updated with the button up or over the HUD as well, so a new press is measured from the
    // previous mouse poll, not from the last drag.
    prevPos = p;
}

} // namespace salon
