/*
 * Finds the scene's toast and passes messages to it, logging an error when there is none. The
 * lookup is kept between calls and repeated once a kept reference reads null.
 */
#include "game/ui/ToastManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "game/ui/Toast.h"

namespace salon
{

void ToastManager::Prepare()
{
    if (canvas && curToast) return;
    canvas = engine::GameObject::Find("Canvas");
    // Cleared first, so a failed lookup leaves no reference to an earlier toast.
    theToast = nullptr;
    curToast = nullptr;
    if (!canvas) return;
    if (engine::Transform* child = canvas->transform->Find("Toast"))
    {
        theToast = child->gameObject;
        curToast = child->GetComponent<Toast>();
    }
}

void ToastManager::Show(const std::string& text, float duration)
{
    Prepare();
    if (!curToast || !theToast)
    {
        engine::Log::Error("ui", "no \"Canvas\" with a \"Toast\" child; toast \"{}\" not shown", text);
        return;
    }
    theToast->transform->SetAsLastSibling();
    curToast->ShowToast(text, duration);
}

} // namespace salon
