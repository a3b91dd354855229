/*
 * Keeps the start-up and overlay state in one process-wide object and logs the change to
 * initialised.
 */
#include "engine/kits/LocalPublisherKit.h"

#include "engine/Log.h"

namespace engine::kits
{

LocalPublisherKit& LocalPublisherKit::Get()
{
    static LocalPublisherKit kit;
    return kit;
}

void LocalPublisherKit::Initialize()
{
    if (initialized) return;
    initialized = true;
    Log::Info("publisher", "initialised");
}

void LocalPublisherKit::SetDebugOverlay(bool shown)
{
    // Only a warning: the value is still stored below, and a later Initialize does not overwrite
    // it.
    if (!initialized) Log::Warning("publisher", "debug overlay set before initialisation");
    overlayShown = shown;
}

void LocalPublisherKit::Reset()
{
    initialized = false;
    overlayShown = true;
}

} // namespace engine::kits
