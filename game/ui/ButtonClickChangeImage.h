#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <memory>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

namespace salon
{

// Swaps the picture of a button between its normal and its pressed sprite, down a chain of first children
// that carry the same component (a tab whose icon and label change with it). Press, release and click are
// bound in the scene.
class ButtonClickChangeImage : public engine::Component
{
public:
    engine::Ref<engine::Image> image;                   // the image of its own object, taken at start
    std::shared_ptr<engine::Sprite> initialImageSprite; // normal picture
    std::shared_ptr<engine::Sprite> clickImageSprite;   // pressed picture

    void ButtonClick(); // toggles its own picture (anything but the pressed one becomes the normal one)
    void ButtonDown();  // pressed pictures on itself and down the first-child chain
    void ButtonUp();    // its own normal picture; pressed pictures from its first child down
    // Moves its object to sibling position 1 (the second place, not the first).
    void InvokeSetGameObjectChildOrderToFrist();
    // Moves its object to the last sibling position.
    void InvokeSetGameObjectChildOrderToLast();

protected:
    void Start() override;
};

} // namespace salon
