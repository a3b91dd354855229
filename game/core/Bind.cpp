/*
 * Hands the page to the shared reset hook, or logs a warning when unset.
 */
#include "game/core/Bind.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace salon
{

void Bind::UpdataBind()
{
    if (!pageReset)
    {
        engine::Log::Warning("bind", "{}: no page reset connected", gameObject->name);
        return;
    }
    pageReset(*this);
}

} // namespace salon
