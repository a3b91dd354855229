/*
 * Simulates an advertising network with test adverts. A show call snapshots the request, picks an
 * ending from a queued script, the headless rule or the player, and opens the overlay; a banner
 * skips the overlay. Outcomes are posted to a queue rather than reported directly. The frame hook
 * steps the overlay and then delivers the queue, which logs each report if asked and calls the
 * request's callbacks. One full-screen advert at a time is held in current, from its show until
 * the overlay closes.
 */
#include "engine/kits/LocalAdvertisingKit.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/kits/AdOverlayView.h"
#include "engine/kits/AnalyticsLog.h"

#include <utility>
#include <vector>

namespace engine::kits
{

namespace
{
const char* UnitOf(AdFormat format)
{
    switch (format)
    {
    case AdFormat::Rewarded:
        return LocalAdvertisingKit::REWARDED_UNIT;
    case AdFormat::Interstitial:
        return LocalAdvertisingKit::INTERSTITIAL_UNIT;
    case AdFormat::Banner:
        return LocalAdvertisingKit::BANNER_UNIT;
    }
    return "local-unknown";
}
} // namespace

LocalAdvertisingKit& LocalAdvertisingKit::Get()
{
    // Built on the first call, which is also when the constructor registers the frame hook.
    static LocalAdvertisingKit kit;
    return kit;
}

LocalAdvertisingKit::LocalAdvertisingKit()
{
    overlay.onClosed = [this](bool countdownEnded) { OnOverlayClosed(countdownEnded); };
    overlay.onClicked = [this]
    {
        // A click with no advert current is ignored, as there is no request to report it to.
        if (current) Post(*current, Report::Clicked);
    };
    // The kit lives as long as the process; its hook stays with it.
    Engine::AddHook(FrameStage::Input, [this] { OnFrame(); });
}

void LocalAdvertisingKit::ShowRewarded(const std::shared_ptr<AdRequest>& request, int level)
{
    ShowFullScreen(AdFormat::Rewarded, request, level);
}

void LocalAdvertisingKit::ShowInterstitial(const std::shared_ptr<AdRequest>& request, int level)
{
    ShowFullScreen(AdFormat::Interstitial, request, level);
}

void LocalAdvertisingKit::ShowBanner(const std::shared_ptr<AdRequest>& request)
{
    if (!request)
    {
        Log::Error("ads", "banner shown without a request; nobody would hear of it");
        return;
    }
    Shown shown = Snapshot(AdFormat::Banner, request, -1);
    if (!available)
    {
        Post(shown, Report::Failed, ERROR_NO_FILL);
        return;
    }
    // Taken only after the availability check, so a show refused with ERROR_NO_FILL leaves the
    // script queued for a later one. Reward and Close scripts are used up here too, and both go on
    // to displayed.
    std::optional<Script> script = TakeScript(AdFormat::Banner);
    if (script && script->outcome == AdOutcome::Fail)
    {
        Post(shown, Report::Failed, script->failCode);
        return;
    }
    // Stays set until Reset; a banner gets no hidden report.
    bannerShowing = true;
    Post(shown, Report::Displayed);
}

void LocalAdvertisingKit::ShowFullScreen(AdFormat format, const std::shared_ptr<AdRequest>& request, int level)
{
    if (!request)
    {
        Log::Error("ads", "{} advert shown without a request; nobody would hear of it", ToString(format));
        return;
    }
    Shown shown = Snapshot(format, request, level);
    // Checked before availability, so a second show during an advert reports 409 even when
    // available is false. Neither refusal uses up a script.
    if (overlay.showing())
    {
        Post(shown, Report::Failed, ERROR_ALREADY_SHOWING);
        return;
    }
    if (!available)
    {
        Post(shown, Report::Failed, ERROR_NO_FILL);
        return;
    }
    std::optional<Script> script = TakeScript(format);
    if (script && script->outcome == AdOutcome::Fail)
    {
        Post(shown, Report::Failed, script->failCode);
        return;
    }

    // The countdown chosen here is the starting value; a scripted advert with instant set, or an
    // unscripted headless one, cuts it to zero below.
    float countdown = format == AdFormat::Rewarded ? rewardedSeconds : interstitialSeconds;
    AdOverlayClose closing = AdOverlayClose::ByPlayer;
    // The ending rule and current are set before the overlay opens, because OnOverlayClosed reads
    // them to decide on the reward.
    currentEnding = Ending::Scripted;
    currentOutcome = script ? script->outcome : AdOutcome::Reward;
    if (script)
    {
        // Fail has already returned, so this is Close or Reward. With the default 3 seconds, a
        // Reward script closes when the countdown ends, while Close ends the advert at once and
        // pays nothing.
        closing = script->outcome == AdOutcome::Close ? AdOverlayClose::AtOnce : AdOverlayClose::WhenCountdownEnds;
        if (instant) countdown = 0.0f;
    }
    else if (Application::isHeadless)
    {
        // Nobody is there to close it: headless runs get their reward at once.
        closing = AdOverlayClose::WhenCountdownEnds;
        countdown = 0.0f;
    }
    else
    {
        currentEnding = Ending::Player;
    }

    current = shown;
    Log::Info("ads", "test {} advert for \"{}\"", ToString(format), shown.placement);
    overlay.Open(format, shown.placement, countdown, closing, Time::frameCount);
    EnsureView();
    Post(shown, Report::Displayed);
}

void LocalAdvertisingKit::EnsureView()
{
    // The handle is null again after Reset, so the next full-screen show rebuilds the view. Build
    // may also return null when no scene is loaded; the advert still runs and the next show tries
    // again.
    if (!view) view = AdOverlayView::Build();
}

std::optional<LocalAdvertisingKit::Script> LocalAdvertisingKit::TakeScript(AdFormat format)
{
    for (auto it = scripts.begin(); it != scripts.end(); ++it)
    {
        // The oldest script that fits wins, not simply the front one. With a Banner script queued
        // ahead of one without a format, a rewarded show takes the second and the Banner script
        // stays first in line.
        bool serves = it->format ? *it->format == format : format != AdFormat::Banner;
        if (serves)
        {
            // Copied before the erase, which invalidates the iterator.
            Script script = *it;
            scripts.erase(it);
            return script;
        }
    }
    return std::nullopt;
}

LocalAdvertisingKit::Shown LocalAdvertisingKit::Snapshot(AdFormat format, const std::shared_ptr<AdRequest>& request,
                                                         int level) const
{
    Shown shown;
    shown.format = format;
    shown.request = request;
    // Zero counts as an override: for a request at level 7, passing -1 gives 7 and passing 0 gives
    // 0.
    shown.level = level >= 0 ? level : request->level;
    shown.placement = request->placement;
    shown.parameters = request->eventParameters.is_object() ? request->eventParameters : Json::object();
    shown.analytics = request->sendAnalyticsEvents;
    return shown;
}

void LocalAdvertisingKit::ScriptNext(AdOutcome outcome, int failCode)
{
    scripts.push_back({outcome, failCode, {}});
    // The tap runs after the push, so ScriptedCount already includes this script when it is
    // called.
    if (scriptTap) scriptTap(outcome, failCode, std::nullopt);
}

void LocalAdvertisingKit::ScriptNext(AdOutcome outcome, int failCode, AdFormat format)
{
    scripts.push_back({outcome, failCode, format});
    if (scriptTap) scriptTap(outcome, failCode, format);
}

void LocalAdvertisingKit::OnOverlayClosed(bool countdownEnded)
{
    if (!current) return;
    // Moved out and cleared first, so the kit no longer holds a current advert while the closing
    // reports are posted.
    Shown shown = std::move(*current);
    current.reset();
    // Only rewarded adverts can pay. If the player closes one, the countdown must have ended;
    // otherwise the scripted outcome decides and countdownEnded is ignored. An unscripted headless
    // advert counts as a Reward outcome.
    bool pays = shown.format == AdFormat::Rewarded &&
                (currentEnding == Ending::Player ? countdownEnded : currentOutcome == AdOutcome::Reward);
    // Posted ahead of Hidden, and the queue keeps order, so the game hears of its reward before it
    // hears that the advert is gone.
    if (pays) Post(shown, Report::Rewarded);
    Post(shown, Report::Hidden);
}

void LocalAdvertisingKit::Post(const Shown& shown, Report report, int errorCode)
{
    // The snapshot is captured by value because the caller's copy, or current itself, may be gone
    // by the time the queue runs. Its request stays a weak pointer, so a waiting report does not
    // keep the request alive.
    callbacks.Post([this, shown, report, errorCode] { Deliver(shown, report, errorCode); });
}

void LocalAdvertisingKit::Deliver(const Shown& shown, Report report, int errorCode)
{
    const char* unit = UnitOf(shown.format);
    // Logged before the request is looked up, so the event is recorded even if the request's owner
    // has let go of it.
    if (shown.analytics)
    {
        const char* what = report == Report::Displayed ? "displayed"
                           : report == Report::Clicked ? "clicked"
                           : report == Report::Hidden  ? "hidden"
                           : report == Report::Failed  ? "failed"
                                                       : "reward";
        nlohmann::ordered_json fields = {{"level", shown.level},
                                         {"placement", shown.placement},
                                         {"parameters", nlohmann::ordered_json(shown.parameters)},
                                         {"adUnitId", unit}};
        if (report == Report::Failed) fields["error"] = errorCode;
        // The format and the report make the name, for example "rewarded_displayed" or
        // "interstitial_failed".
        AnalyticsLog::Append("ads", std::string(ToString(shown.format)) + "_" + what, fields);
    }

    // The lock keeps the request alive until this delivery ends, even if a callback releases the
    // game's last handle.
    std::shared_ptr<AdRequest> request = shown.request.lock();
    if (!request)
    {
        Log::Info("ads", "{} advert report dropped: its request is gone", ToString(shown.format));
        return;
    }
    // Each list is copied first: a callback may add callbacks, or drop the last handle to the request.
    switch (report)
    {
    case Report::Displayed:
        for (auto& callback : std::vector(request->onDisplayed))
            callback(unit);
        break;
    case Report::Clicked:
        for (auto& callback : std::vector(request->onClicked))
            callback(unit);
        break;
    case Report::Hidden:
        for (auto& callback : std::vector(request->onHidden))
            callback(unit);
        break;
    case Report::Failed:
        for (auto& callback : std::vector(request->onFailedToDisplay))
            callback(unit, errorCode);
        break;
    case Report::Rewarded:
        // The reward is read now, not from the snapshot, so a change made after the show still
        // applies.
        for (auto& callback : std::vector(request->onRewardReceived))
            callback(unit, reward);
        break;
    }
}

void LocalAdvertisingKit::OnFrame()
{
    // The overlay steps first, so reports its handlers post during this step go out in the same
    // frame. Unscaled time keeps the countdown independent of the game's time scale.
    overlay.OnFrame(Time::unscaledDeltaTime, Time::frameCount);
    callbacks.Deliver();
}

void LocalAdvertisingKit::Reset()
{
    if (view) GameObject::Destroy(view->gameObject);
    view = nullptr;
    // Reports still waiting are dropped, not delivered, so the game hears nothing more of them.
    // The scriptTap stays plugged in, and the ending fields need no reset because each full-screen
    // show that opens sets them.
    callbacks.Clear();
    scripts.clear();
    overlay.Hide();
    current.reset();
    bannerShowing = false;
    rewardedSeconds = 3.0f;
    interstitialSeconds = 2.0f;
    instant = false;
    available = true;
    reward = AdReward{};
}

} // namespace engine::kits
