/*
 * Builds sprites with usable defaults and turns their pixel rectangles into texture coordinates by
 * dividing by the texture's size.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace engine
{

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
{
    auto sprite = std::make_shared<Sprite>();
    if (texture && (rect.width <= 0 || rect.height <= 0))
        rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    // The name is read before the next line moves the texture pointer away.
    sprite->name = texture ? texture->name : "";
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    // Zero, negative and NaN values all fail this test and become 100.
    sprite->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return sprite;
}

Vector2 Sprite::uvMin() const
{
    if (!texture) return {0, 0};
    // For example, x = 64 in a texture 256 wide gives u = 0.25.
    return {rect.x / static_cast<float>(texture->width()), rect.y / static_cast<float>(texture->height())};
}

Vector2 Sprite::uvMax() const
{
    if (!texture) return {1, 1};
    return {(rect.x + rect.width) / static_cast<float>(texture->width()),
            (rect.y + rect.height) / static_cast<float>(texture->height())};
}

} // namespace engine
