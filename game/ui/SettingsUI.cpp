#include "game/ui/SettingsUI.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "game/core/G.h"
#include "game/effects/AudioManager.h"

#include <cctype>
#include <filesystem>
#include <fmt/format.h>

namespace salon
{

namespace
{
// Registers `handler` on the button's click, bound through a Ref so a destroyed panel is never called.
void Bind(engine::Ref<engine::Button> button, SettingsUI* self, void (SettingsUI::*handler)())
{
    if (!button)
    {
        engine::Log::Warning("settings", "a settings button is not set; its click does nothing");
        return;
    }
    engine::Ref<SettingsUI> ref(self);
    button->onClick.AddListener(
        [ref, handler]
        {
            if (SettingsUI* ui = ref.Get()) (ui->*handler)();
        });
}
} // namespace

void SettingsUI::Start()
{
    audioOn = engine::Settings::GetInt(G::AUDIO, 1) == 1;
    hapticsOn = engine::Settings::GetInt(G::HAPTICS, 1) == 1;
    Bind(audioSwitch, this, &SettingsUI::SwitchAudio);
    Bind(hapticsSwitch, this, &SettingsUI::SwitchHaptics);
    Bind(privacyPolicy, this, &SettingsUI::PrivacyPolicyClick);
    Bind(userTerms, this, &SettingsUI::UserTermsClick);
}

void SettingsUI::Show()
{
    if (panel) panel->SetActive(true);
    InitSettingUI();
}

void SettingsUI::Hide()
{
    if (panel) panel->SetActive(false);
}

void SettingsUI::InitSettingUI()
{
    ShowSwitch(audioSwitch, audioOn, audioSlide);
    ShowSwitch(hapticsSwitch, hapticsOn, hapticsSlide);
}

void SettingsUI::SwitchAudio()
{
    audioOn = !audioOn;
    engine::Settings::SetInt(G::AUDIO, audioOn ? 1 : 0);
    // The music follows the switch at once (effects read it for every sound).
    if (AudioManager::instance) AudioManager::instance->PlayBgm();
    ShowSwitch(audioSwitch, audioOn, audioSlide);
}

void SettingsUI::SwitchHaptics()
{
    hapticsOn = !hapticsOn;
    engine::Settings::SetInt(G::HAPTICS, hapticsOn ? 1 : 0);
    ShowSwitch(hapticsSwitch, hapticsOn, hapticsSlide);
}

void SettingsUI::ShowSwitch(engine::Ref<engine::Button> button, bool on, engine::SequenceId& slide)
{
    if (!button) return;
    if (auto* image = button->GetComponent<engine::Image>()) image->sprite = on ? siwtchON : siwtchOFF;
    // A slide still running (the panel reopened mid-way) would fight the new one over the knob.
    if (slide != 0) StopCoroutine(slide);
    slide = StartCoroutine(SwitchButtonMove(button, on));
}

engine::Sequence SettingsUI::SwitchButtonMove(engine::Ref<engine::Button> button, bool on)
{
    if (!button || !engine::ui::GetRectTransform(button->gameObject)) co_return;
    button->SetEnabled(false);
    const engine::Vector2 from = on ? KNOB_OFF_POS : KNOB_ON_POS;
    const engine::Vector2 to = on ? KNOB_ON_POS : KNOB_OFF_POS;
    float remaining = KNOB_SLIDE_SECONDS;
    while (true)
    {
        if (!button) co_return; // the knob went with its scene
        remaining -= engine::Time::deltaTime;
        engine::ui::GetRectTransform(button->gameObject)
            ->SetAnchoredPosition(engine::Lerp(from, to, 1.0f - remaining / KNOB_SLIDE_SECONDS));
        if (remaining <= 0) break;
        co_await engine::NextFrame();
    }
    button->SetEnabled(true);
}

void SettingsUI::OnDisable()
{
    // Slides stop with this object; a knob left disabled would never take a press again.
    for (engine::Button* knob : {audioSwitch.Get(), hapticsSwitch.Get()})
        if (knob) knob->SetEnabled(true);
    audioSlide = 0;
    hapticsSlide = 0;
}

std::optional<std::string> SettingsUI::PageURL(const std::string& page)
{
    std::optional<std::filesystem::path> file = engine::Resources::Resolve(page, {".html"});
    if (!file) return std::nullopt; // Resolve has said what is missing
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(*file, ec), ec);
    if (ec) absolute = *file;
    // Unreserved characters and the separators stand; every other byte is written %XX.
    std::string url = "file://";
    for (unsigned char c : absolute.generic_string())
    {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~')
            url += static_cast<char>(c);
        else
            url += fmt::format("%{:02X}", c);
    }
    return url;
}

void SettingsUI::PrivacyPolicyClick()
{
    if (std::optional<std::string> url = PageURL(PRIVACY_POLICY_PAGE)) engine::Application::OpenURL(*url);
}

void SettingsUI::UserTermsClick()
{
    if (std::optional<std::string> url = PageURL(USER_TERMS_PAGE)) engine::Application::OpenURL(*url);
}

} // namespace salon
