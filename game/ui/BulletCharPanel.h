#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Image;
class Sprite;
} // namespace engine

namespace salon
{

// The customer's speech bubble: a random happy or unhappy picture, at most one bubble at a time.
class BulletCharPanel : public engine::Component
{
public:
    engine::Ref<engine::GameObject> panel;       // held for the scene; unused
    engine::Ref<engine::Image> emojiImage;       // emoji bubble template; its parent holds the bubbles
    engine::Ref<engine::Image> bulletImage;      // the other bubble's template
    std::vector<std::shared_ptr<engine::Sprite>> happySprite;      // other bubble, happy
    std::vector<std::shared_ptr<engine::Sprite>> badSprite;        // other bubble, unhappy
    std::vector<std::shared_ptr<engine::Sprite>> happyEmojiSprite; // emoji bubble, happy
    std::vector<std::shared_ptr<engine::Sprite>> badEmojiSprite;   // emoji bubble, unhappy
    engine::Ref<engine::GameObject> emoji;       // the bubble shown now, if any

    // Replaces the current bubble with a new one showing a random picture of the matching set.
    void ShowEmoji(bool isHappy, bool isEmoji);
};

} // namespace salon
