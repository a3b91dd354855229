#pragma once

#include "engine/Color.h"
#include "engine/Object.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace engine
{

// A clickable element. A click (press and release on it) calls onClick while the button is active,
// enabled and interactable, and every CanvasGroup above it is interactable. Its own graphic (or the one
// in targetGraphic) is what pointers hit and what is tinted.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler
{
public:
    enum class Transition
    {
        None,
        ColorTint // targetGraphic is multiplied by the colour of the current state
    };

    UIEvent<> onClick;          // bound by scene builders
    bool interactable = true;   // false: no clicks, drawn with disabledColor
    Ref<Graphic> targetGraphic; // the tinted graphic; usually the button's own image
    Transition transition = Transition::ColorTint;
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Own flag, enabled state and every CanvasGroup above.
    bool IsInteractable() const;
    // Held down by a pointer right now.
    bool IsPressed() const { return pressCount > 0; }
    // The tint for the current state (white without a transition).
    Color CurrentTint() const;
    // targetGraphic, or the button's own graphic when none is set.
    Graphic* TargetGraphic() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    int pressCount = 0; // pointers holding it
};

} // namespace engine
