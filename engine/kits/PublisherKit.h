#pragma once

namespace engine::kits
{

// The publisher's start-up kit: initialised once at launch; it can show a debugging overlay of its own.
class PublisherKit
{
public:
    virtual ~PublisherKit() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetDebugOverlay(bool shown) = 0;
    virtual bool IsDebugOverlayShown() const = 0;

    // The kit in use: our local one unless a platform installed another.
    static PublisherKit& Instance();
    // Installs `kit` (not owned; it must outlive its use); null goes back to the local kit.
    static void SetInstance(PublisherKit* kit);
};

} // namespace engine::kits
