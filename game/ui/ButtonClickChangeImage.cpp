/*
 * Switches button pictures between two sprites, either on one object or down the chain of first
 * children that carry the same component.
 */
#include "game/ui/ButtonClickChangeImage.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "game/core/Lin.h"

namespace salon
{

namespace
{
// The ButtonClickChangeImage on the first child of `component`'s object, or null.
ButtonClickChangeImage* FirstChildSwapper(const ButtonClickChangeImage& component)
{
    if (component.transform->childCount() == 0) return nullptr;
    return component.transform->GetChild(0)->gameObject->GetComponent<ButtonClickChangeImage>();
}
} // namespace

void ButtonClickChangeImage::Start()
{
    image = GetComponent<engine::Image>();
}

void ButtonClickChangeImage::ButtonClick()
{
    if (!image) return;
    image->sprite = image->sprite == initialImageSprite ? clickImageSprite : initialImageSprite;
}

void ButtonClickChangeImage::ButtonDown()
{
    // The chain ends at the first object without this component or without an image; as the image
    // is taken in Start, a link that has not started yet ends it too.
    for (ButtonClickChangeImage* link = this; link && link->image; link = FirstChildSwapper(*link))
        link->image->sprite = link->clickImageSprite;
}

void ButtonClickChangeImage::ButtonUp()
{
    if (!image) return;
    image->sprite = initialImageSprite;
    // Only this object returns to normal: ButtonDown then sets the pressed picture on the first
    // child and the chain below it.
    if (ButtonClickChangeImage* child = FirstChildSwapper(*this)) child->ButtonDown();
}

void ButtonClickChangeImage::InvokeSetGameObjectChildOrderToFrist()
{
    Lin::SetGameObjectChildOrder(transform, 1);
}

void ButtonClickChangeImage::InvokeSetGameObjectChildOrderToLast()
{
    if (transform->parent()) transform->SetAsLastSibling();
}

} // namespace salon
