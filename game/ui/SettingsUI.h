#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Sequence.h"

#include <memory>
#include <optional>
#include <string>

namespace engine
{
class Button;
class GameObject;
class Sprite;
} // namespace engine

namespace salon
{

// The settings panel: the sound and vibration switches, whose states persist under "Audio" and "Haptics",
// and the links to the privacy-policy and terms-of-use pages. Each switch is a button that is its own knob:
// a press flips the state, swaps its sprite and slides it to the other end of its track. The panel only
// stores the settings; the sound player and the haptics kit read the store themselves.
class SettingsUI : public engine::Component
{
public:
    // Where the two links lead: pages that ship in the assets folder, opened in the browser as file URLs.
    static inline const std::string PRIVACY_POLICY_PAGE = "Legal/privacy";
    static inline const std::string USER_TERMS_PAGE = "Legal/terms";
    // Anchored knob positions inside the track, canvas units, and the length of a slide.
    static constexpr engine::Vector2 KNOB_ON_POS{4, 0};
    static constexpr engine::Vector2 KNOB_OFF_POS{110, 0};
    static constexpr float KNOB_SLIDE_SECONDS = 0.2f;

    engine::Ref<engine::GameObject> panel;     // root of the panel, hidden between visits
    engine::Ref<engine::Button> audioSwitch;   // the sound switch (its own knob)
    engine::Ref<engine::Button> hapticsSwitch; // the vibration switch (its own knob)
    engine::Ref<engine::Button> privacyPolicy; // opens the privacy-policy page
    engine::Ref<engine::Button> userTerms;     // opens the terms-of-use page
    std::shared_ptr<engine::Sprite> siwtchON;  // picture of a switch that is on
    std::shared_ptr<engine::Sprite> siwtchOFF; // picture of a switch that is off
    bool audioOn = true;                       // sound switch state, read from the store at start
    bool hapticsOn = true;                     // vibration switch state, read from the store at start

    void Show();          // shows the panel and replays both knob slides
    void Hide();          // hides the panel (its close button)
    void InitSettingUI(); // sprites from the states; both knobs slide into place from the far end
    void SwitchAudio();   // flips the sound switch and stores "Audio"
    void SwitchHaptics(); // flips the vibration switch and stores "Haptics"
    // Slides one knob to its resting place for `on` over KNOB_SLIDE_SECONDS; the button takes no presses
    // meanwhile.
    engine::Sequence SwitchButtonMove(engine::Ref<engine::Button> button, bool on);
    void PrivacyPolicyClick(); // opens PRIVACY_POLICY_PAGE
    void UserTermsClick();     // opens USER_TERMS_PAGE
    // The file URL of a shipped page (`page` + ".html" under the assets folder), the path percent-encoded;
    // nullopt, with a log line, when the page is missing.
    static std::optional<std::string> PageURL(const std::string& page);

protected:
    void Start() override;
    void OnDisable() override;

private:
    engine::SequenceId audioSlide = 0;   // running slide of the sound knob, 0: none
    engine::SequenceId hapticsSlide = 0; // running slide of the vibration knob, 0: none

    // Sprite and slide of one switch for its state.
    void ShowSwitch(engine::Ref<engine::Button> button, bool on, engine::SequenceId& slide);
};

} // namespace salon
