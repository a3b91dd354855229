#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

#include <memory>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

namespace salon
{

// The game's sounds: named one-shot effects and the music source. The first one created lives for the
// whole run (it survives scene loads); the copy each play-scene load brings removes itself. Every effect
// passes the player's sound switch (stored "Audio", read afresh each time), so switching sound off
// silences the next effect at once. Callers test `instance` first and skip the sound without one.
class AudioManager : public engine::Component
{
public:
    static inline engine::Ref<AudioManager> instance; // the surviving manager; null before the first

    std::shared_ptr<engine::AudioClip> tap;      // scene: button taps
    std::shared_ptr<engine::AudioClip> pick;     // scene: scene bindings only
    std::shared_ptr<engine::AudioClip> tab;      // scene: never played
    std::shared_ptr<engine::AudioClip> ticking;  // scene: scene bindings only
    std::shared_ptr<engine::AudioClip> hello;    // scene: the customer greets at the level start
    std::shared_ptr<engine::AudioClip> no;       // scene: sad customer
    std::shared_ptr<engine::AudioClip> oh;       // scene: happy customer (one of two)
    std::shared_ptr<engine::AudioClip> polish;   // scene: scene bindings only
    std::shared_ptr<engine::AudioClip> polish_1; // scene: painting (one of two)
    std::shared_ptr<engine::AudioClip> polish_2; // scene: painting (the other)
    std::shared_ptr<engine::AudioClip> wow_1;    // scene: very happy customer (one of two)
    std::shared_ptr<engine::AudioClip> wow_2;    // scene: very happy customer (the other)
    std::shared_ptr<engine::AudioClip> yes;      // scene: happy customer (the other)
    engine::Ref<engine::AudioSource> srcBgm;     // music: the object's first audio source
    engine::Ref<engine::AudioSource> srcSfx;     // effects: the object's second audio source
    bool playBgmOnStart = false;                 // scene: PlayBgm when the surviving manager starts (once a run)

    // Plays `clip` on the effects source unless sound is off: after `delay` s as the source's own
    // playback (a later delayed call replaces one not yet started), else at once as an overlapping one-shot.
    void PlaySfx(std::shared_ptr<engine::AudioClip> clip, float delay = 0.0f, float volumn = 1.0f);
    // Plays the music when sound is on; pauses it when off.
    void PlayBgm();
    void PauseBgm();

    // Named one-shots.
    void Tap();
    void Pick();
    void Tick();
    void Hello();
    void NO();
    void OH();
    void YES();
    void WOW_1();
    void WOW_2();
    void Polish();
    void Polish1();
    void Polish2();

    // The stored sound switch: on unless "Audio" holds 0 (absent reads as on).
    static bool IsAudioOn();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace salon
