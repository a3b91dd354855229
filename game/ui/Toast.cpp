/*
 * Shows one message by running a sequence on the toast's own object: fade in, hold for `duration`
 * seconds, fade out, then deactivate. ShowToast activates the object first because a sequence
 * cannot run on an inactive one.
 */
#include "game/ui/Toast.h"

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace salon
{

void Toast::ShowToast(std::string text, float duration)
{
    gameObject->SetActive(true);
    StartCoroutine(showToastCOR(std::move(text), duration));
}

// The text is taken by value because the sequence outlives the caller's string.
engine::Sequence Toast::showToastCOR(std::string text, float duration)
{
    const engine::Color textColor = toastText ? toastText->color : engine::Color::white();
    if (toastText) toastText->text = text;
    co_await fadeInAndOut(true, fadeDuration);
    float counter = 0;
    while (counter < duration)
    {
        counter += engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    co_await fadeInAndOut(false, fadeDuration);
    if (toastText) toastText->color = textColor;
    gameObject->SetActive(false);
}

engine::Sequence Toast::fadeInAndOut(bool fadeIn, float duration)
{
    const float from = fadeIn ? 0.0f : 1.0f;
    const float to = fadeIn ? 1.0f : 0.0f;
    float counter = 0;
    while (counter < duration)
    {
        counter += engine::Time::deltaTime;
        // The counter is advanced first, so with 0.05-second frames a 0.2-second fade-in passes
        // 0.25, 0.5 and 0.75 and ends on 1, any excess being clamped.
        if (cg) cg->alpha = engine::Mathf::Lerp(from, to, counter / duration);
        co_await engine::NextFrame();
    }
    // A fade of no length still lands on its end.
    if (cg && duration <= 0) cg->alpha = to;
}

} // namespace salon
