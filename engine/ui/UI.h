#pragma once

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/Screen.h"

#include <array>
#include <string>
#include <vector>

namespace engine
{

class Canvas;
class GameObject;
class Graphic;
class Image;
class RawImage;
class RectTransform;
class Text;
class Transform;

namespace ui
{

// Creates an object (in the active scene, or in the parent's) whose transform is a RectTransform, active,
// keeping the default anchors (centre), pivot (centre) and size (100 x 100) at anchoredPosition (0, 0).
GameObject* CreateUIObject(const std::string& name, Transform* parent = nullptr);
// The object's transform as a RectTransform, or null for a plain transform.
RectTransform* GetRectTransform(const GameObject* object);

// --- Drawing ---

// One graphic to draw, as the renderer needs it. Pointers are valid during the frame's render stage.
struct DrawItem
{
    enum class Kind
    {
        Image,
        RawImage,
        Text
    };

    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;       // set for Kind::Image: sprite, type, fill method, origin, amount
    const RawImage* rawImage = nullptr; // set for Kind::RawImage: texture, uvRect
    const Text* text = nullptr;         // set for Kind::Text: string, alignment, wrap, bold, line spacing
    // Screen pixels, origin bottom left: bottom left, top left, top right, bottom right of the drawn rect
    // (for a preserveAspect image the fitted part). A rotated element gives a rotated quad.
    std::array<Vector2, 4> corners{};
    Rect screenRect;            // axis-aligned bounds of corners
    Color color;                // graphic colour x button tint, alpha x CanvasGroup alpha
    float groupAlpha = 1.0f;    // the CanvasGroup factor alone
    float pixelsPerUnit = 1.0f; // screen pixels per canvas unit here (text: font px = fontSize x this)
    bool clipped = false;       // true: draw only inside clipRect (a RectMask2D or Mask above)
    Rect clipRect;              // screen pixels
};

// Root canvases that are active, in drawing order: sortingOrder ascending, then creation order.
std::vector<Canvas*> ActiveCanvases();
// Lays out the canvases for the current screen (sizes, scale). The input stage and CollectDrawList call it.
void UpdateCanvases();
// The visible graphics of a canvas in drawing order: sibling order, depth first, parents before children.
// Skipped: inactive or disabled graphics, alpha 0 after groups, empty rects, everything fully clipped.
std::vector<DrawItem> CollectDrawList(Canvas& canvas);

// The part of an image's unit square that its fill shows, as a polygon of fractions of the drawn rect
// (0,0 bottom left, 1,1 top right); a triangle fan from the first point covers it. Empty when nothing
// shows; the whole square for Simple images and fill 1.
std::vector<Vector2> FilledShape(const Image& image);

// --- Pointers ---

// The topmost raycastable graphic under a screen point over every canvas (null when none), honouring
// clipping by masks.
Graphic* Raycast(Vector2 screenPoint);
// Every raycastable graphic under the point, topmost first.
std::vector<Graphic*> RaycastAll(Vector2 screenPoint);

// What pointers could land on, gathered once for many points (the canvases walked a single time): every
// raycastable graphic over every canvas with the clip it is seen through. Valid until the UI changes.
class RaycastTargets
{
public:
    RaycastTargets();
    // Every target under the point, topmost first: what RaycastAll answers.
    std::vector<Graphic*> HitsAt(Vector2 screenPoint) const;
    // The topmost target under the point, or null: what Raycast answers.
    Graphic* TopAt(Vector2 screenPoint) const;

private:
    struct Target
    {
        Graphic* graphic = nullptr;
        bool clipped = false; // seen only inside `clip` (a mask above it)
        Rect clip;
    };
    bool Contains(const Target& target, Vector2 screenPoint) const;
    std::vector<Target> targets; // topmost first
};

// --- Helpers for the QA driver and tests ---

// The RectTransform of an active UI object with that name (first in creation order), or null.
RectTransform* FindActiveElement(const std::string& name);
// Centre of the element's world corners, screen pixels.
Vector2 ScreenCenter(const RectTransform& rect);
// Axis-aligned bounds of the element's world corners, screen pixels.
Rect ScreenRect(const RectTransform& rect);

} // namespace ui
} // namespace engine
