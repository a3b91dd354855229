#pragma once

#include "engine/kits/PublisherKit.h"

namespace engine::kits
{

// Our publisher kit: it has nothing to start and no overlay to draw; it keeps the state so that start-up
// can be checked, and logs it.
class LocalPublisherKit : public PublisherKit
{
public:
    static LocalPublisherKit& Get();

    void Initialize() override;
    bool IsInitialized() const override { return initialized; }
    void SetDebugOverlay(bool shown) override;
    bool IsDebugOverlayShown() const override { return overlayShown; }

    void Reset(); // tests

private:
    bool initialized = false;
    bool overlayShown = true; // a publisher's debug build shows it until told otherwise
};

} // namespace engine::kits
