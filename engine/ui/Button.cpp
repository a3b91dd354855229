/*
 * Counts the pointers holding a button, and derives the tint and whether clicks fire from the
 * interactable state.
 */
#include "engine/ui/Button.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine
{

bool Button::IsInteractable() const
{
    return interactable && isActiveAndEnabled() && CanvasGroup::EffectiveInteractable(transform);
}

Color Button::CurrentTint() const
{
    if (transition == Transition::None) return Color::white();
    if (!IsInteractable()) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

Graphic* Button::TargetGraphic() const
{
    if (targetGraphic) return targetGraphic.Get();
    return GetComponent<Graphic>();
}

void Button::OnPointerDown(const PointerEventData&)
{
    if (IsInteractable()) pressCount++;
}

void Button::OnPointerUp(const PointerEventData&)
{
    // A press ignored while not interactable still gets its release, so the count must stop at
    // zero.
    if (pressCount > 0) pressCount--;
}

void Button::OnPointerClick(const PointerEventData&)
{
    if (IsInteractable()) onClick.Invoke();
}

void Button::OnDisable()
{
    // Releases skip disabled components, so a held press would otherwise survive re-enabling.
    pressCount = 0;
}

} // namespace engine
