#pragma once

#include "engine/Component.h"

#include <functional>

namespace salon
{

// On the page model of Game2 levels: resets the page at the end of its page-turn animation.
class Bind : public engine::Component
{
public:
    // A fresh page after the turn: papers back in place, canvas white, pen dips cleared, "Idle" played.
    void UpdataBind();
    // Does nothing.
    void UpdataPaper() {}

    // Set by the stage and painting code: performs the page reset for `page`. The reset touches the
    // stage, the canvas, the pen and the animator, which live in other subsystems. Unset, UpdataBind
    // logs that nothing is connected.
    static inline std::function<void(Bind& page)> pageReset;
};

} // namespace salon
