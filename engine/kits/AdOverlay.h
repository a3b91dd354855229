#pragma once

#include "engine/kits/AdvertisingKit.h"

#include <functional>
#include <string>

namespace engine::kits
{

// How a shown test advert ends when no person closes it.
enum class AdOverlayClose
{
    ByPlayer,         // stays until Close (a window: the player presses the close button)
    AtOnce,           // closes in the first frame after it opened, before the countdown ends
    WhenCountdownEnds // closes in the frame its countdown ends (at once for a zero countdown)
};

// The full-screen test advert that the local advertising kit shows over the game: what the renderer draws
// and what input can close. The kit advances it once per frame (OnFrame, input stage, unscaled time: a
// paused game does not stop an advert). The close button works once the countdown has ended; Close works
// at any time (tests, the QA driver), but only a close after the countdown earns a rewarded advert's reward.
class AdOverlay
{
public:
    bool showing() const { return isShowing; }
    AdFormat kind() const { return format; }
    const std::string& placement() const { return where; }
    float secondsLeft() const { return left; } // unscaled seconds until the close button works
    bool closeEnabled() const { return isShowing && left <= 0.0f; }

    // Shows the advert from this frame on; the countdown starts with the next frame.
    void Open(AdFormat kind, const std::string& placement, float countdownSeconds, AdOverlayClose closing,
              int openedInFrame);
    // The player closes the advert (no-op when hidden).
    void Close();
    // The player taps the advert itself (no-op when hidden).
    void Click();
    // Advances the countdown by `unscaledSeconds` of frame `frame`, and closes the advert when its closing
    // rule says so.
    void OnFrame(float unscaledSeconds, int frame);
    // Takes the advert away without reporting anything (kit reset).
    void Hide() { isShowing = false; }

    std::function<void(bool countdownEnded)> onClosed; // set by the kit that owns the overlay
    std::function<void()> onClicked;

private:
    bool isShowing = false;
    AdFormat format = AdFormat::Rewarded;
    std::string where;
    float left = 0.0f; // unscaled seconds, never below 0
    AdOverlayClose closeRule = AdOverlayClose::ByPlayer;
    int openedFrame = -1; // the countdown skips the frame that opened it
};

} // namespace engine::kits
