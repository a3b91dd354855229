/*
 * Fits a root canvas to the screen by combining a scale with a size in canvas units. Refresh skips
 * nested canvases, then derives scale, position and size from the current screen.
 */
#include "engine/ui/Canvas.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine
{

float Canvas::scaleFactor() const
{
    float w = static_cast<float>(Screen::width);
    float h = static_cast<float>(Screen::height);
    // Zero or negative sizes fall back to 1, since the logarithms below need positive ratios.
    if (!(w > 0 && h > 0 && referenceResolution.x > 0 && referenceResolution.y > 0)) return 1.0f;
    float logWidth = std::log2(w / referenceResolution.x);
    float logHeight = std::log2(h / referenceResolution.y);
    // A 1080 x 960 screen against 1080 x 1920 gives logs 0 and -1; a blend of 0.5 yields 2^-0.5,
    // about 0.71.
    return std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
}

RectTransform* Canvas::rectTransform() const
{
    return CastComponent<RectTransform>(transform);
}

bool Canvas::IsRootCanvas() const
{
    // Starts at the parent, so the object's own canvas doesn't count.
    for (Transform* t = transform ? transform->parent() : nullptr; t; t = t->parent())
        if (t->gameObject->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::Refresh()
{
    if (!IsRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt || rt->parent())
    {
        if (!reportedMisuse)
            Log::Error("ui", "canvas {} must be a root object with a RectTransform (ui::CreateUIObject); not sized",
                       gameObject->name);
        reportedMisuse = true;
        return;
    }
    float s = scaleFactor();
    float w = static_cast<float>(Screen::width);
    float h = static_cast<float>(Screen::height);
    // The root is placed so that its rect spans the screen in pixels, whatever its pivot.
    Vector3 scale(s, s, s);
    Vector3 place(rt->pivot().x * w, rt->pivot().y * h, rt->localPosition.z);
    if (rt->localScale != scale || rt->localPosition != place)
    {
        rt->localScale = scale;
        rt->localPosition = place;
        rt->localRotation = Quaternion(1, 0, 0, 0);
    }
    // SetAnchoredPosition re-bases anchoredPosition on the (parentless) reference point.
    rt->SetAnchoredPosition({place.x, place.y});
    // Dividing by the scale cancels it on screen: 540 pixels at scale 0.5 become 1080 canvas
    // units.
    rt->SetSizeDelta({w / s, h / s});
}

void Canvas::Awake()
{
    Refresh();
}

} // namespace engine
