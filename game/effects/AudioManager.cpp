/*
 * Keeps one sound manager alive across scene loads and routes the game's sounds through two
 * sources, music and effects. Awake settles which manager survives, and Start finishes the setup
 * for that one only. The named effects all go through PlaySfx, which checks the sound switch on
 * every call. Music checks it only in PlayBgm, so after the switch changes PlayBgm must be called
 * again for the music to follow.
 */
#include "game/effects/AudioManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "game/core/G.h"

#include <utility>
#include <vector>

namespace salon
{

bool AudioManager::IsAudioOn()
{
    return engine::Settings::GetInt(G::AUDIO, 1) != 0;
}

void AudioManager::Awake()
{
    // The reference reads null once its manager is destroyed, so a later manager can then take the
    // place.
    if (!instance)
        instance = this;
    else if (instance.Get() != this)
    {
        // A reload brings a copy; the first manager keeps playing. Deactivated too, so the copy never
        // starts before its destruction at the end of the frame.
        gameObject->SetActive(false);
        engine::GameObject::Destroy(gameObject);
        return;
    }
    // Taken now as well as at start: the level controller greets before this component's own start.
    std::vector<engine::AudioSource*> sources = gameObject->GetComponents<engine::AudioSource>();
    if (sources.size() > 0) srcBgm = sources[0];
    if (sources.size() > 1) srcSfx = sources[1];
}

void AudioManager::Start()
{
    // A rejected copy must not reach DontDestroyOnLoad or start a second music track.
    if (instance.Get() != this) return;
    std::vector<engine::AudioSource*> sources = gameObject->GetComponents<engine::AudioSource>();
    if (sources.size() < 2)
        engine::Log::Error("audio", "the audio manager needs two audio sources (music, effects); it has {}",
                           sources.size());
    // With a single source the music still works and effects stay silent, because PlaySfx returns
    // when srcSfx is null.
    if (sources.size() > 0) srcBgm = sources[0];
    if (sources.size() > 1) srcSfx = sources[1];
    engine::GameObject::DontDestroyOnLoad(gameObject);
    if (playBgmOnStart) PlayBgm();
}

void AudioManager::PlaySfx(std::shared_ptr<engine::AudioClip> clip, float delay, float volumn)
{
    if (!IsAudioOn() || !srcSfx) return;
    srcSfx->clip = clip;
    // Both branches share this source, so each call sets the volume anew; a quieter earlier sound
    // does not carry over to the next.
    srcSfx->volume = volumn;
    if (delay > 0)
        srcSfx->PlayDelayed(delay);
    else
        srcSfx->PlayOneShot(std::move(clip));
}

void AudioManager::PlayBgm()
{
    if (!srcBgm) return;
    if (IsAudioOn())
        srcBgm->Play();
    else
        srcBgm->Pause();
}

void AudioManager::PauseBgm()
{
    if (srcBgm) srcBgm->Pause();
}

void AudioManager::Tap()
{
    // The named effects use the default delay of 0 and volume of 1, which selects the one-shot
    // branch.
    PlaySfx(tap);
}
void AudioManager::Pick()
{
    PlaySfx(pick);
}
void AudioManager::Tick()
{
    PlaySfx(ticking);
}
void AudioManager::Hello()
{
    PlaySfx(hello);
}
void AudioManager::NO()
{
    PlaySfx(no);
}
void AudioManager::OH()
{
    PlaySfx(oh);
}
void AudioManager::YES()
{
    PlaySfx(yes);
}
void AudioManager::WOW_1()
{
    PlaySfx(wow_1);
}
void AudioManager::WOW_2()
{
    PlaySfx(wow_2);
}
void AudioManager::Polish()
{
    PlaySfx(polish);
}
void AudioManager::Polish1()
{
    PlaySfx(polish_1);
}
void AudioManager::Polish2()
{
    PlaySfx(polish_2);
}

} // namespace salon
