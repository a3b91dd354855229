#pragma once

#include "engine/Object.h"

#include <string>

namespace engine
{
class GameObject;
}

namespace salon
{

class Toast;

// Static entry point of toasts: finds the scene's "Canvas" and its child "Toast" on first use (again after
// a scene change) and shows the message there, drawn above its siblings.
class ToastManager
{
public:
    static inline engine::Ref<engine::GameObject> canvas;   // "Canvas"; reads null after a scene change
    static inline engine::Ref<engine::GameObject> theToast; // its child "Toast"
    static inline engine::Ref<Toast> curToast;              // the Toast on it

    static void Prepare();
    static void Show(const std::string& text, float duration = 1.0f);
};

} // namespace salon
