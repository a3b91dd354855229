#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <memory>
#include <vector>

namespace engine
{
class Button;
class GameObject;
class Sprite;
} // namespace engine

namespace salon
{

// The row of page dots under a shop box; starts with one dot, each with a button in its children.
class PageSign : public engine::Component
{
public:
    std::shared_ptr<engine::Sprite> bgSprite;         // a plain dot
    std::shared_ptr<engine::Sprite> seletctedSprite;  // the current page's dot
    std::vector<engine::Ref<engine::Button>> buttons; // the dots' buttons in child order
    int curPage = 0;                                  // the highlighted dot

    // Appends a copy of the first dot with the plain sprite.
    engine::GameObject* AddPageSign();
    // Each dot's button highlights its dot when pressed.
    void InitButtonOnClick();
    // Highlights dot `index` (clamped to the last).
    void ChangeImage(int index);

protected:
    void Start() override;
};

} // namespace salon
