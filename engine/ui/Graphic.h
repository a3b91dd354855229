#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace engine
{

class Canvas;
class RectTransform;

// Base of every drawn UI element: a colour and whether it takes pointer raycasts.
// The element fills its RectTransform's rect; draw order is sibling order, depth first.
class Graphic : public Component
{
public:
    Color color = Color::white(); // multiplies the sprite, texture or text
    bool raycastTarget = true;    // false: pointers pass through it

    RectTransform* rectTransform() const; // null when the object has a plain transform (then it is not drawn)
    // The nearest canvas above (or on) this object; null when it is not under a canvas.
    Canvas* canvas() const;
    // True when this graphic would be hit by a pointer inside its rect: active and enabled, raycastTarget,
    // under an active, enabled canvas and not under a CanvasGroup that blocks no raycasts.
    bool IsRaycastable() const;
};

} // namespace engine
