#pragma once

#include "engine/Component.h"

namespace engine
{

// Clips everything below to this object's rect, like RectMask2D (we clip by rectangle, not by the
// graphic's shape); the object's own graphic is drawn only when showMaskGraphic is set.
class Mask : public Component
{
public:
    bool showMaskGraphic = true; // false: the mask's own image is hidden but still takes pointers
};

} // namespace engine
