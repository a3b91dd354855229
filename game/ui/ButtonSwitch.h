#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <vector>

namespace engine
{
class Button;
}

namespace salon
{

// Turns a list of buttons into a radio group: the pressed one shows its pressed pictures, every other one
// its normal pictures (through the ButtonClickChangeImage components on and under each button).
class ButtonSwitch : public engine::Component
{
public:
    std::vector<engine::Ref<engine::Button>> buttons; // the group, in order; set in the scene

    // Registers ClickButton as a click handler of every set button.
    void UpdataButtons();
    // Normal pictures on the others, pressed pictures on `button` and under it.
    void ClickButton(engine::Button* button);

protected:
    void Start() override;
};

} // namespace salon
