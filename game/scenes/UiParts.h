#pragma once

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace engine
{
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Transform;
} // namespace engine

// The small pieces the screen-canvas builders make their widgets of: rect placement, pictures and texts.
namespace salon::scenes
{

// Anchor presets: where in the parent the element is pinned (and its pivot, the same point).
inline constexpr engine::Vector2 TOP{0.5f, 1}, TOP_LEFT{0, 1}, TOP_RIGHT{1, 1}, CENTRE{0.5f, 0.5f}, BOTTOM{0.5f, 0},
    LEFT{0, 0.5f}, RIGHT{1, 0.5f};

// The colours every panel of the screen shares; each builder adds its own in its `colour` namespace.
namespace palette
{
inline constexpr engine::Color PINK{0.96f, 0.42f, 0.62f, 1}; // primary action, titles
inline constexpr engine::Color GREEN{0.34f, 0.78f, 0.5f, 1}; // go on, collect
inline constexpr engine::Color WHITE{1, 1, 1, 1};            // cards, secondary buttons
inline constexpr engine::Color INK{0.3f, 0.22f, 0.38f, 1};   // text on white
inline constexpr engine::Color MUTED{0.55f, 0.5f, 0.6f, 1};  // quiet text
inline constexpr engine::Color DIM{0.12f, 0.08f, 0.16f, 0.5f}; // backdrop behind a panel
} // namespace palette

engine::RectTransform* RectOf(engine::GameObject* object);

// A UI object pinned at `anchor` (pivot there too), `position` canvas units from it, of `size`.
engine::GameObject* Place(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size);

// A UI object covering its parent.
engine::GameObject* Stretch(const std::string& name, engine::Transform* parent);

engine::Image* AddImage(engine::GameObject* object, std::shared_ptr<engine::Sprite> sprite, engine::Color tint,
                        bool takesPointers = false);

// A rounded panel picture drawn at the object's own size.
engine::Image* AddPanel(engine::GameObject* object, engine::Color tint, int radius = 40, bool takesPointers = false);

// A text that lets pointers through to what lies under it.
engine::Text* AddText(engine::GameObject* object, const std::string& value, int fontSize, engine::Color tint,
                      bool bold = true, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);

} // namespace salon::scenes
