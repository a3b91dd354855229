#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

#include <string>

namespace engine
{
class CanvasGroup;
class Text;
} // namespace engine

namespace salon
{

// A short message that fades in, stays and fades out; the object is inactive between toasts.
class Toast : public engine::Component
{
public:
    float fadeDuration = 0.2f;            // seconds of each fade
    engine::Ref<engine::CanvasGroup> cg;  // alpha of the whole toast
    engine::Ref<engine::Text> toastText;  // the message

    void ShowToast(std::string text, float duration = 1.0f); // activates and starts the show
    engine::Sequence showToastCOR(std::string text, float duration);
    engine::Sequence fadeInAndOut(bool fadeIn, float duration);
};

} // namespace salon
