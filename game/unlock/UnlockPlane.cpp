/*
 * Runs the after-level panel that shows progress toward the next unlock. InitUnlockData stores the
 * record and fills in its name and icon; it has to come before ShowUnlockPlane, which resets the
 * panel and starts the fill. When the fill ends, the coroutine shows either the continue button or
 * the advert and decline pair. Declining, or earning the advert's reward, goes on through LeadOn
 * to the level controller. The adPending and done flags guard the buttons in between, and Update
 * clears adPending when no rewarded advert is pending.
 */
#include "game/unlock/UnlockPlane.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsManager.h"
#include "game/ads/SDKManager.h"
#include "game/core/G.h"
#include "game/flow/GameManager.h"
#include "game/unlock/UnlockManager.h"

#include <string>

namespace salon
{

namespace
{
// "67%": the percentage of a share in [0, 1], cut to a whole number.
std::string Percent(int value)
{
    return std::to_string(value) + "%";
}

int WholePercent(float share)
{
    // The cast drops the fraction and the clamp keeps the result within 0 to 100: 0.678 gives 67.
    return static_cast<int>(engine::Mathf::Clamp01(share) * 100.0f);
}

void SetShown(engine::Component* component, bool shown)
{
    if (component) component->gameObject->SetActive(shown);
}

std::shared_ptr<engine::Sprite> LoadIcon(const std::string& path)
{
    // The schedule answers with a resource path; textures are loaded by their name under "Texture/".
    const std::string prefix = "Texture/";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test:
    // "Texture/a" becomes "a", and a path without the prefix stays as it is.
    std::string name = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
    std::shared_ptr<engine::Texture> texture = engine::Texture::Load(name);
    if (!texture) return nullptr;
    return engine::Sprite::Create(texture);
}
} // namespace

int UnlockPlane::CurrentLevel()
{
    if (auto* gm = engine::GameObject::FindObjectOfType<GameManager>(true)) return gm->curLevel;
    // A setting that was never stored counts as level 1.
    int stored = engine::Settings::GetInt(G::LEVEL, 1);
    engine::Log::Warning("unlock", "no level controller; using the stored level {}", stored);
    return stored;
}

void UnlockPlane::LeadOn()
{
    if (auto* gm = engine::GameObject::FindObjectOfType<GameManager>(true))
        gm->ShareNoThankNextProcess();
    else
        engine::Log::Error("unlock", "no level controller to lead on to the next step");
}

void UnlockPlane::InitUnlockData(int level)
{
    if (UnlockManager::IsAllUnlock(level)) return;
    const UnlockData* record = UnlockManager::GetUnlockDataFromLevel(level);
    if (!record)
    {
        engine::Log::Warning("unlock", "level {} works toward no unlock", level);
        return;
    }
    unlockData = *record; // a copy: the configuration is read again at every load
    if (nameText) nameText->text = UnlockManager::GetReadyUnlockDataName(unlockData->id);
    std::optional<std::string> icon = UnlockManager::GetUnlockDataIconName(unlockData->id);
    if (!icon) return;
    std::shared_ptr<engine::Sprite> sprite = LoadIcon(*icon);
    if (!sprite) return;
    if (unlockBgImage) unlockBgImage->sprite = sprite;
    if (unlockImage) unlockImage->sprite = sprite;
}

void UnlockPlane::ShowUnlockPlane()
{
    // Flags and buttons left over from an earlier showing would block this one, so they are reset
    // before the fill starts.
    done = false;
    adPending = false;
    SetShown(liht, false);
    SetShown(continueButton, false);
    SetShown(adButton, false);
    SetShown(noThankButton, false);
    SetButtonsInteractable(true);
    if (plane) plane->SetActive(true);
    PlayUnlockAnimation(CurrentLevel());
}

void UnlockPlane::HideUnlockPlane()
{
    if (plane) plane->SetActive(false);
}

void UnlockPlane::PlayUnlockAnimation(int level)
{
    std::optional<std::array<float, 2>> progress = UnlockManager::GetCurLevelUnlockProgress(level);
    if (!progress)
    {
        // Past the schedule the flow does not show the panel; if it does, the player still needs a way on.
        SetShown(continueButton, true);
        return;
    }
    StartCoroutine(PlayUnlockAnimationCoroutine((*progress)[0], (*progress)[1]));
}

engine::Sequence UnlockPlane::PlayUnlockAnimationCoroutine(float original, float aim)
{
    if (progressText) progressText->text = Percent(WholePercent(original));
    float remaining = 1.0f;
    while (remaining > 0.0f)
    {
        co_await engine::NextFrame();
        remaining -= engine::Time::deltaTime;
        // The mask shrinks as progress grows, so both ends are inverted. From 0.25 to 0.5, halfway
        // through the second, fill runs from 0.75 toward 0.5 and stands at 0.625; WholePercent
        // cuts that to 62 and the text shows 38%.
        float fill = engine::Mathf::Lerp(1.0f - original, 1.0f - aim, 1.0f - remaining);
        if (unlockMaskImage) unlockMaskImage->fillAmount = fill;
        if (progressText) progressText->text = Percent(100 - WholePercent(fill));
    }
    co_await engine::NextFrame();
    if (aim >= 1.0f)
    {
        SetShown(liht, true);
        SetShown(adButton, true);
        SetShown(noThankButton, true);
    }
    else
    {
        SetShown(continueButton, true);
    }
}

void UnlockPlane::AdButton()
{
    if (adPending || done) return;
    if (!unlockData)
    {
        engine::Log::Error("unlock", "no item to unlock: the panel was not prepared");
        return;
    }
    adPending = true;
    SetButtonsInteractable(false);
    // The reward may arrive after the panel is destroyed, so the callback holds a Ref it can test
    // and its own copy of the record; the unlock, the step onward and the selection then still
    // happen.
    engine::Ref<UnlockPlane> self(this);
    UnlockData record = *unlockData;
    AdsManager::RequestReward(UNLOCK_PLACEMENT,
                              [self, record]
                              {
                                  if (self)
                                  {
                                      // Set before leading on, so that Update leaves the buttons
                                      // disabled once the advert is no longer pending.
                                      self->done = true;
                                      self->HideUnlockPlane(); // the next step's panel takes its place
                                  }
                                  UnlockManager::SetUnlockData(record.id);
                                  LeadOn();
                                  // The next level loads at the end of this frame: it starts with the item.
                                  engine::Settings::SetInt(UnlockManager::UNLOCK_ + record.typeName, record.typeId);
                                  SDKManager::LogRewardAd(SDKManager::CurrentLevelText(), UNLOCK_PLACEMENT);
                              });
    if (!AdsManager::IsAnyRewardedPending())
    {
        // No advert manager took the request: nothing will end it.
        adPending = false;
        SetButtonsInteractable(true);
    }
}

void UnlockPlane::NoThankButton()
{
    // Declining while an advert runs would lead on here and then again from the reward callback.
    if (adPending || done) return;
    done = true;
    HideUnlockPlane(); // the next step's panel takes its place
    LeadOn();
}

void UnlockPlane::Update()
{
    // Polled each frame because the reward callback does not clear adPending. If the advert ended
    // without leading on, done is still false and the buttons take presses again, so the player
    // can retry or decline.
    if (!adPending || AdsManager::IsAnyRewardedPending()) return;
    adPending = false;
    if (!done) SetButtonsInteractable(true);
}

void UnlockPlane::SetButtonsInteractable(bool interactable)
{
    if (adButton) adButton->interactable = interactable;
    if (noThankButton) noThankButton->interactable = interactable;
    if (continueButton) continueButton->interactable = interactable;
}

} // namespace salon
