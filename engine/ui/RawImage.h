#pragma once

#include "engine/Screen.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine
{

class Texture;

// A texture (or render target) drawn over the rect through a uv rectangle.
class RawImage : public Graphic
{
public:
    std::shared_ptr<Texture> texture; // null: a flat rectangle of `color`
    Rect uvRect{0, 0, 1, 1};          // texture coordinates of the rect's corners (v = 0 at the bottom row)
};

} // namespace engine
