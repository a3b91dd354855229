/*
 * Manages a row of page dots: copies the first dot to add more, and swaps sprites to mark the
 * current one. The buttons are bound shortly after start, and the marked index is what the swipe
 * code reads as its starting page.
 */
#include "game/shop/PageSign.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace salon
{

namespace
{
engine::Image* DotImage(engine::Transform* dot)
{
    if (auto* own = dot->gameObject->GetComponent<engine::Image>()) return own;
    return dot->gameObject->GetComponentInChildren<engine::Image>(true);
}
} // namespace

void PageSign::Start()
{
    // The delay lets dots added just after start get their listener too; binding covers only the
    // children present when it runs.
    Invoke(&PageSign::InitButtonOnClick, 0.1f);
}

engine::GameObject* PageSign::AddPageSign()
{
    if (transform->childCount() == 0)
    {
        engine::Log::Error("shop", "page dots {}: no first dot to copy", gameObject->name);
        return nullptr;
    }
    engine::GameObject* dot = engine::GameObject::Instantiate(transform->GetChild(0)->gameObject, transform);
    dot->transform->SetAsLastSibling();
    // The copied dot may be carrying the highlighted sprite, so the copy is reset to the plain
    // one.
    if (engine::Image* image = DotImage(dot->transform)) image->sprite = bgSprite;
    return dot;
}

void PageSign::InitButtonOnClick()
{
    engine::Ref<PageSign> self(this);
    for (int i = 0; i < transform->childCount(); i++)
    {
        engine::Button* button = transform->GetChild(i)->gameObject->GetComponentInChildren<engine::Button>(true);
        if (!button) continue;
        buttons.push_back(button);
        // The listener captures the child index, not the position in buttons, which differ once a
        // dot without a button is skipped.
        button->onClick.AddListener(
            [self, i]
            {
                if (self) self->ChangeImage(i);
            });
    }
}

void PageSign::ChangeImage(int index)
{
    const int dots = transform->childCount();
    if (dots == 0) return;
    // With three dots, index 7 marks dot 2 and -1 marks dot 0.
    index = std::clamp(index, 0, dots - 1);
    for (int i = 0; i < dots; i++)
        if (engine::Image* image = DotImage(transform->GetChild(i)))
            image->sprite = i == index ? seletctedSprite : bgSprite;
    curPage = index;
}

} // namespace salon
