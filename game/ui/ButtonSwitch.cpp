/*
 * Makes a list of buttons act as a radio group by first releasing the pictures of the group and
 * then pressing those of the clicked button.
 */
#include "game/ui/ButtonSwitch.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ui/ButtonClickChangeImage.h"

namespace salon
{

void ButtonSwitch::Start()
{
    UpdataButtons();
}

void ButtonSwitch::UpdataButtons()
{
    // The handler holds engine refs and checks both on each click, so a click after either object
    // is gone does nothing.
    engine::Ref<ButtonSwitch> self(this);
    for (const engine::Ref<engine::Button>& entry : buttons)
    {
        if (!entry) continue;
        engine::Ref<engine::Button> button = entry;
        button->onClick.AddListener(
            [self, button]
            {
                if (self && button) self->ClickButton(button.Get());
            });
    }
}

void ButtonSwitch::ClickButton(engine::Button* button)
{
    if (!button) return;
    const std::vector<ButtonClickChangeImage*> pressed =
        button->gameObject->GetComponentsInChildren<ButtonClickChangeImage>();
    const ButtonClickChangeImage* last = pressed.empty() ? nullptr : pressed.back();
    // This pass covers the clicked button too, leaving out only its last swapper, so the press
    // pass below has to come second.
    for (const engine::Ref<engine::Button>& entry : buttons)
    {
        if (!entry) break; // the group ends at its first unset entry
        for (ButtonClickChangeImage* swapper : entry->gameObject->GetComponentsInChildren<ButtonClickChangeImage>())
            if (swapper != last) swapper->ButtonUp();
    }
    for (ButtonClickChangeImage* swapper : pressed)
        swapper->ButtonDown();
}

} // namespace salon
