#pragma once

#include "engine/Screen.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine
{

class Sprite;

// A sprite (or, without one, a flat rectangle of its colour), optionally filled partly.
class Image : public Graphic
{
public:
    enum class Type
    {
        Simple, // the whole sprite stretched over the rect
        Filled  // only fillAmount of it, cut by fillMethod from fillOrigin
    };
    enum class FillMethod
    {
        Horizontal, // origin 0 left, 1 right
        Vertical,   // origin 0 bottom, 1 top
        Radial360   // origin 0 bottom, 1 right, 2 top, 3 left; sweeps about the centre
    };

    std::shared_ptr<Sprite> sprite; // null: a flat rectangle of `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;          // see FillMethod
    float fillAmount = 1.0f;     // 0..1 of the sprite shown when Filled (clamped when drawn)
    bool fillClockwise = true;   // Radial360 sweep direction
    bool preserveAspect = false; // true: the sprite keeps its aspect, fitted and centred in the rect

    // Sizes the rect to the sprite's pixel size (canvas units = sprite pixels); without a sprite it logs.
    void SetNativeSize();
    // The part of the rect the sprite covers, in the rect's local units (the whole rect unless preserveAspect).
    Rect DrawnRect() const;
};

} // namespace engine
