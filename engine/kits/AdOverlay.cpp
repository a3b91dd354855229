/*
 * Runs the state of one advert: Open sets the countdown and closing rule, OnFrame counts down and
 * may close it, and Close reports whether the countdown had ended.
 */
#include "engine/kits/AdOverlay.h"

#include <algorithm>
#include <cmath>

namespace engine::kits
{

void AdOverlay::Open(AdFormat kind, const std::string& placement, float countdownSeconds, AdOverlayClose closing,
                     int openedInFrame)
{
    isShowing = true;
    format = kind;
    where = placement;
    left = std::isfinite(countdownSeconds) ? std::max(0.0f, countdownSeconds) : 0.0f;
    closeRule = closing;
    openedFrame = openedInFrame;
}

void AdOverlay::Close()
{
    if (!isShowing) return;
    bool ended = left <= 0.0f;
    // Hidden before the callback runs, so onClosed may open another advert, and a nested Close
    // returns at once.
    isShowing = false;
    if (onClosed) onClosed(ended);
}

void AdOverlay::Click()
{
    if (isShowing && onClicked) onClicked();
}

void AdOverlay::OnFrame(float unscaledSeconds, int frame)
{
    if (!isShowing || frame == openedFrame) return;
    if (std::isfinite(unscaledSeconds) && unscaledSeconds > 0.0f) left = std::max(0.0f, left - unscaledSeconds);
    // A hair of float error must not cost a whole extra frame at the end of a countdown.
    if (left < 1e-4f) left = 0.0f;
    // AtOnce with 5 seconds left reports false to onClosed.
    if (closeRule == AdOverlayClose::AtOnce || (closeRule == AdOverlayClose::WhenCountdownEnds && left <= 0.0f))
        Close();
}

} // namespace engine::kits
