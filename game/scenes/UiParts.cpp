/*
 * Makes the pieces of a widget: some functions create a UI object and set its rect, others add a
 * picture or text to an existing object. Size comes before decoration, because AddPanel draws its
 * picture from the size the rect already has. The new object or component is returned so that the
 * caller can adjust it.
 */
#include "game/scenes/UiParts.h"

#include "engine/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/scenes/HudArt.h"

#include <utility>

namespace salon::scenes
{

using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::Vector2;

RectTransform* RectOf(GameObject* object)
{
    return engine::ui::GetRectTransform(object);
}

GameObject* Place(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size)
{
    GameObject* object = engine::ui::CreateUIObject(name, parent);
    RectTransform* rect = RectOf(object);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    // With pivot and anchor at one point, the position is the gap between matching points:
    // TOP_RIGHT with (-36, -36) puts the element's top right corner 36 units in from the parent's.
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return object;
}

GameObject* Stretch(const std::string& name, engine::Transform* parent)
{
    GameObject* object = engine::ui::CreateUIObject(name, parent);
    RectTransform* rect = RectOf(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return object;
}

Image* AddImage(GameObject* object, std::shared_ptr<engine::Sprite> sprite, Color tint, bool takesPointers)
{
    auto* image = object->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = tint;
    image->raycastTarget = takesPointers;
    return image;
}

Image* AddPanel(GameObject* object, Color tint, int radius, bool takesPointers)
{
    // This is the real size only while both anchors coincide, as Place leaves them; after Stretch
    // it reads (0, 0).
    const Vector2 size = RectOf(object)->sizeDelta();
    return AddImage(object, hudart::Panel(int(size.x), int(size.y), radius), tint, takesPointers);
}

Text* AddText(GameObject* object, const std::string& value, int fontSize, Color tint, bool bold,
              engine::TextAnchor alignment)
{
    auto* text = object->AddComponent<Text>();
    text->text = value;
    text->fontSize = fontSize;
    text->color = tint;
    text->bold = bold;
    text->alignment = alignment;
    text->raycastTarget = false;
    return text;
}

} // namespace salon::scenes
