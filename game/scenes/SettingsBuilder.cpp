// The settings panel on the screen canvas, and the safe-area fit of the HUD.
//
//   Pictures       the two knob pictures (on: pink, off: grey), drawn here
//   Helpers        the link button
//   Panel          backdrop, card, title, close button, the two switch rows, the two links
//   Wiring         under the "Canvas" of the HUD builder; the level controller's settingsUI; SafeArea_All
//
// A switch is a button that is its own knob, anchored at the left of its track: it rests at x 4 when on and
// at x 110 when off, so a 120 knob in a 234 track leaves the same 4-unit margin at either end. The track
// reads "ON" in the half the knob leaves free when on, "OFF" in the other half, so either end reads right.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/flow/GameManager.h"
#include "game/scenes/Builders.h"
#include "game/scenes/HudArt.h"
#include "game/scenes/UiParts.h"
#include "game/ui/SafeArea_All.h"
#include "game/ui/SettingsUI.h"
#include "game/ui/UIAnimation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace salon::scenes
{

namespace
{
using engine::Button;
using engine::Color;
using engine::GameObject;
using engine::Image;
using engine::RectTransform;
using engine::Text;
using engine::TextAnchor;
using engine::Vector2;

// The HUD's palette, so the panel sits with the rest of the screen.
namespace colour
{
using namespace palette;
const Color TRACK{0.9f, 0.88f, 0.93f, 1}; // switch tracks, close button
const Color LINK{0.96f, 0.94f, 0.98f, 1}; // secondary buttons on the white card
const Color KNOB_OFF{0.7f, 0.68f, 0.74f, 1};
const Color STRIP{0.12f, 0.08f, 0.16f, 0.35f}; // the cut-off area under a notch
} // namespace colour

constexpr int KNOB_SIZE = 120;
constexpr Vector2 TRACK_SIZE{234, 128};
constexpr Vector2 CARD_SIZE{880, 1000};

// --- Pictures -------------------------------------------------------------------------------------------

// A knob: a disc of `fill` over a soft shadow, with a faint light rim at the top. Row 0 at the bottom.
// Drawn once per name and colour for the process: each scene load asks again.
std::shared_ptr<engine::Sprite> KnobSprite(const std::string& name, Color fill)
{
    static std::map<std::tuple<std::string, float, float, float, float>, std::shared_ptr<engine::Sprite>> made;
    std::shared_ptr<engine::Sprite>& slot = made[{name, fill.r, fill.g, fill.b, fill.a}];
    if (slot) return slot;
    const int size = KNOB_SIZE;
    auto texture = engine::Texture::Create(size, size);
    texture->name = name;
    const float centre = size * 0.5f, radius = size * 0.5f - 5;
    std::vector<Color> pixels(size_t(size) * size_t(size), Color(0, 0, 0, 0));
    for (int y = 0; y < size; y++)
        for (int x = 0; x < size; x++)
        {
            const float px = float(x) + 0.5f, py = float(y) + 0.5f;
            const float d = std::hypot(px - centre, py - centre) - radius;
            const float shadowD = std::hypot(px - centre, py - centre + 3) - radius;
            const float shadow = std::clamp(0.5f - shadowD / 5.0f, 0.0f, 1.0f) * 0.25f;
            const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The upper rim is lighter: a hint of the key light from above.
            const float rim = std::clamp((d + 4) / 4, 0.0f, 1.0f) * std::clamp((py - centre) / radius, 0.0f, 1.0f);
            Color body(fill.r + (1 - fill.r) * rim * 0.5f, fill.g + (1 - fill.g) * rim * 0.5f,
                       fill.b + (1 - fill.b) * rim * 0.5f, 1);
            const float a = cover + shadow * (1 - cover);
            if (a <= 0) continue;
            const float k = cover / a;
            pixels[size_t(x) + size_t(y) * size_t(size)] =
                Color(body.r * k, body.g * k, body.b * k, a); // shadow is black
        }
    texture->SetPixels(pixels);
    texture->Apply();
    slot = engine::Sprite::Create(texture);
    slot->name = name;
    return slot;
}

// --- Helpers --------------------------------------------------------------------------------------------

// A rounded secondary button with a centred label.
Button* LinkButton(const std::string& name, engine::Transform* parent, Vector2 position, const std::string& label)
{
    const Vector2 size{640, 130};
    GameObject* object = Place(name, parent, BOTTOM, position, size);
    AddImage(object, hudart::Panel(int(size.x), int(size.y), int(size.y / 2)), colour::LINK, true);
    auto* button = object->AddComponent<Button>();
    GameObject* text = Stretch("label", object->transform);
    RectOf(text)->SetAnchoredPosition({0, 4}); // the picture's shadow takes the bottom few units
    AddText(text, label, 48, colour::INK);
    return button;
}

// --- Panel ----------------------------------------------------------------------------------------------

// One row: its name on the left, the track on the right with the knob (the switch button) inside.
Button* SwitchRow(const std::string& switchName, const std::string& title, engine::Transform* card, float y,
                  const std::shared_ptr<engine::Sprite>& onSprite)
{
    GameObject* row = Place(switchName + "Row", card, TOP, {0, y}, {760, 140});
    GameObject* label = Place("label", row->transform, LEFT, {0, 0}, {480, 140});
    AddText(label, title, 60, colour::INK, true, TextAnchor::MiddleLeft);

    GameObject* track = Place(switchName + "Track", row->transform, RIGHT, {0, 0}, TRACK_SIZE);
    AddImage(track, hudart::Flat(int(TRACK_SIZE.x), int(TRACK_SIZE.y), int(TRACK_SIZE.y / 2)), colour::TRACK, false);
    const float free = TRACK_SIZE.x - KNOB_SIZE - SettingsUI::KNOB_ON_POS.x; // the half the knob leaves
    GameObject* on = Place("on", track->transform, RIGHT, {-4, 0}, {free, TRACK_SIZE.y});
    AddText(on, "ON", 38, colour::PINK);
    GameObject* off = Place("off", track->transform, LEFT, {4, 0}, {free, TRACK_SIZE.y});
    AddText(off, "OFF", 38, colour::MUTED);

    GameObject* knob =
        Place(switchName, track->transform, LEFT, SettingsUI::KNOB_ON_POS, {float(KNOB_SIZE), float(KNOB_SIZE)});
    AddImage(knob, onSprite, colour::WHITE, true);
    auto* button = knob->AddComponent<Button>();
    // The knob is disabled while it slides; a tint would flash it grey each time.
    button->transition = Button::Transition::None;
    return button;
}

// Scales the card in from nothing each time the panel opens, with a short overshoot.
void PopIn(GameObject* object)
{
    constexpr float seconds = 0.35f;
    auto* animation = object->AddComponent<UIAnimation>();
    animation->animationType = AnimationType::LocalScale;
    animation->animationCurveShow =
        engine::AnimationCurve{{0, 0, 0, 6}, {seconds * 0.65f, 1.1f, 0, 0}, {seconds, 1, 0, 0}};
    animation->initialV3 = {0, 0, 0};
    animation->targetV3 = {1, 1, 1};
}

SettingsUI* BuildPanel(engine::Transform* canvas)
{
    // The component sits on an object that stays active, so its slides outlive a Hide mid-way.
    GameObject* holder = Stretch("settingsUI", canvas);
    auto* settings = holder->AddComponent<SettingsUI>();
    settings->siwtchON = KnobSprite("siwtchON", colour::PINK);
    settings->siwtchOFF = KnobSprite("siwtchOFF", colour::KNOB_OFF);

    GameObject* panel = Stretch("panel", holder->transform);
    AddImage(panel, nullptr, colour::DIM, true); // takes the presses meant for the play screen behind
    settings->panel = panel;

    GameObject* card = Place("settingsCard", panel->transform, CENTRE, {0, 40}, CARD_SIZE);
    AddImage(card, hudart::Panel(int(CARD_SIZE.x), int(CARD_SIZE.y), 60), colour::WHITE, true);
    PopIn(card);
    GameObject* title = Place("title", card->transform, TOP, {0, -60}, {600, 110});
    AddText(title, "Settings", 76, colour::PINK);

    GameObject* close = Place("closeButton", card->transform, TOP_RIGHT, {-36, -36}, {120, 120});
    AddImage(close, hudart::Circle(120), colour::TRACK, true);
    auto* closeButton = close->AddComponent<Button>();
    GameObject* cross = Stretch("label", close->transform);
    AddText(cross, "\xC3\x97", 84, colour::INK); // U+00D7 multiplication sign
    engine::Ref<SettingsUI> ref(settings);
    closeButton->onClick.AddListener(
        [ref]
        {
            if (ref) ref->Hide();
        });

    settings->audioSwitch = SwitchRow("audioSwitch", "Sound", card->transform, -260, settings->siwtchON);
    settings->hapticsSwitch = SwitchRow("hapticsSwitch", "Vibration", card->transform, -430, settings->siwtchON);
    settings->privacyPolicy = LinkButton("privacyPolicy", card->transform, {0, 230}, "Privacy Policy");
    settings->userTerms = LinkButton("userTerms", card->transform, {0, 70}, "Terms of Use");

    panel->SetActive(false);
    return settings;
}

// --- Wiring ---------------------------------------------------------------------------------------------

// The HUD fitted below a notch: SafeArea_All on its full-stretch root, and the strip that fills the cut-off
// area, a direct child of the canvas along its top edge (drawn last, over everything, taking no presses).
void FitSafeArea(GameObject* canvas)
{
    if (GameObject::FindObjectOfType<SafeArea_All>(true)) return; // the HUD brought its own
    GameObject* hud = nullptr;
    for (int i = 0; i < canvas->transform->childCount() && !hud; i++)
        if (canvas->transform->GetChild(i)->gameObject->name == "PlayUI")
            hud = canvas->transform->GetChild(i)->gameObject;
    if (!hud)
    {
        engine::Log::Warning("settings", "the \"Canvas\" has no \"PlayUI\" panel; the HUD ignores the safe area");
        return;
    }
    GameObject* strip = engine::ui::CreateUIObject("Safe_Image", canvas->transform);
    RectTransform* rect = RectOf(strip);
    rect->SetAnchorMin({0, 1});
    rect->SetAnchorMax({1, 1});
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    AddImage(strip, nullptr, colour::STRIP, false);
    hud->AddComponent<SafeArea_All>(); // fits at once: the object is active
}

} // namespace

void BuildSettings(engine::Scene&)
{
    Later(
        []
        {
            GameObject* canvas = GameObject::FindIncludingInactive("Canvas");
            if (!canvas || !engine::ui::GetRectTransform(canvas))
            {
                engine::Log::Error("settings", "no UI object named \"Canvas\"; the play scene has no settings panel");
                return;
            }
            BuildPanel(canvas->transform);
            FitSafeArea(canvas);
            GameManager* gm = GameManager::Instance();
            GameObject* holder = GameObject::FindIncludingInactive("settingsUI");
            if (gm && holder) gm->settingsUI = holder->GetComponent<SettingsUI>();
        });
}

} // namespace salon::scenes
