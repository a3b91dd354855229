/*
 * Shows the customer's mood by cloning one of two bubble templates, giving the copy a random
 * picture from the set for that mood and kind, and replacing the bubble before it.
 */
#include "game/ui/BulletCharPanel.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"

namespace salon
{

void BulletCharPanel::ShowEmoji(bool isHappy, bool isEmoji)
{
    const auto& pictures = isHappy ? (isEmoji ? happyEmojiSprite : happySprite)
                                   : (isEmoji ? badEmojiSprite : badSprite);
    const engine::Ref<engine::Image>& bubbleTemplate = isEmoji ? emojiImage : bulletImage;
    // emojiImage is needed for both kinds, because its parent holds every bubble. The check comes
    // before the old bubble is destroyed, so a failed call leaves that one standing.
    if (pictures.empty() || !bubbleTemplate || !emojiImage)
    {
        engine::Log::Error("ui", "BulletCharPanel has no {} {} pictures or template; no bubble shown",
                           isHappy ? "happy" : "unhappy", isEmoji ? "emoji" : "bubble");
        return;
    }
    const auto& picked = pictures[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(pictures.size())))];

    if (emoji) engine::GameObject::Destroy(emoji.Get());
    engine::GameObject* bubble =
        engine::GameObject::Instantiate(bubbleTemplate->gameObject, emojiImage->transform->parent());
    if (auto* image = bubble->GetComponent<engine::Image>())
    {
        image->sprite = picked;
        if (picked) image->SetNativeSize();
    }
    bubble->SetActive(true);
    emoji = bubble;
}

} // namespace salon
