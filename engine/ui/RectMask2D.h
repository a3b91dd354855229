#pragma once

#include "engine/Component.h"

namespace engine
{

// Clips the drawing and the pointer hits of everything below to this object's rect (axis-aligned in
// screen space). Nested masks intersect.
class RectMask2D : public Component
{
};

} // namespace engine
