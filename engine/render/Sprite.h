#pragma once

#include "engine/Math.h"
#include "engine/Screen.h"

#include <memory>
#include <string>

namespace engine
{

class Texture;

// A rectangle of a texture drawn by the UI. Shares its texture; copying a sprite shares it too.
class Sprite
{
public:
    std::string name;                 // for logs and lookups
    std::shared_ptr<Texture> texture; // null: drawn as a flat white rectangle
    Rect rect;                        // pixels in the texture, origin bottom left (row 0 at v = 0)
    Vector2 pivot{0.5f, 0.5f};        // 0..1 within rect; (0.5, 0.5) is the centre
    float pixelsPerUnit = 100.0f;     // texture pixels per world unit

    // A sprite over `rect` of `texture` (the whole texture when rect is empty). A null texture gives a
    // white sprite of rect's size.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect = {},
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    // Texture coordinates of rect's corners (0..1); (0, 0)-(1, 1) without a texture.
    Vector2 uvMin() const;
    Vector2 uvMax() const;
    // Size in pixels (rect's size).
    Vector2 size() const { return {rect.width, rect.height}; }
};

} // namespace engine
