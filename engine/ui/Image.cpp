/*
 * Sizes an image's rect to its sprite and works out which part of the rect the sprite covers. Both
 * methods start from the object's RectTransform and do nothing, or return an empty rect, without
 * one.
 */
#include "engine/ui/Image.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace engine
{

void Image::SetNativeSize()
{
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (!sprite)
    {
        Log::Warning("ui", "{}: SetNativeSize without a sprite", gameObject->name);
        return;
    }
    // Canvas units are sprite pixels: the reference layout is authored at the sprites' own resolution.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(sprite->size());
}

Rect Image::DrawnRect() const
{
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect || !sprite) return r;
    Vector2 size = sprite->size();
    if (!(size.x > 0 && size.y > 0 && r.width > 0 && r.height > 0)) return r;
    float spriteRatio = size.x / size.y;
    // A 200x100 sprite in a 100x100 rect has ratio 2 against 1, so it keeps the width, gets height
    // 50 and starts 25 up.
    if (spriteRatio > r.width / r.height)
    {
        float h = r.width / spriteRatio;
        return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
    float w = r.height * spriteRatio;
    return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
}

} // namespace engine
