/*
 * Builds the advert's UI objects once and then keeps them in step with the overlay model. Clicks
 * go from the buttons to the model, and LateUpdate copies the model's state back into the panel,
 * texts and close button. The view holds no advert state of its own, so a change made to the model
 * directly shows up in the same way as a player's click.
 */
#include "engine/kits/AdOverlayView.h"

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/kits/AdOverlay.h"
#include "engine/kits/LocalAdvertisingKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

#include <cmath>
#include <fmt/format.h>
#include <string>

namespace engine::kits
{

namespace
{
constexpr Color BACKDROP{0.16f, 0.12f, 0.22f, 0.94f};
constexpr Color CARD{1.0f, 0.94f, 0.97f, 1.0f};
constexpr Color INK{0.28f, 0.20f, 0.32f, 1.0f};
constexpr Color ACCENT{0.96f, 0.42f, 0.62f, 1.0f};

// Anchors on opposite corners with a zero size delta make the rect follow its parent's size.
RectTransform* Stretch(GameObject* object)
{
    RectTransform* rect = ui::GetRectTransform(object);
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    return rect;
}

// Both anchors meet in one point, so size is the rect's full size. The pivot is that same point,
// so position is the offset between matching points of parent and object: anchor {1, 1} sets
// corner against corner.
RectTransform* Place(GameObject* object, Vector2 anchor, Vector2 position, Vector2 size)
{
    RectTransform* rect = ui::GetRectTransform(object);
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Text* AddLabel(const std::string& name, Transform* parent, float y, float height, int fontSize, bool bold)
{
    GameObject* object = ui::CreateUIObject(name, parent);
    Place(object, {0.5f, 0.5f}, {0, y}, {780, height});
    auto* text = object->AddComponent<Text>();
    text->fontSize = fontSize;
    text->bold = bold;
    text->color = INK;
    text->alignment = TextAnchor::MiddleCenter;
    text->raycastTarget = false; // the backdrop takes the advert's clicks
    return text;
}
} // namespace

// Looked up at each use rather than stored, so the view and its click handlers keep no pointer
// into the kit.
AdOverlay& AdOverlayView::Model()
{
    return LocalAdvertisingKit::Get().Overlay();
}

AdOverlayView* AdOverlayView::Build()
{
    // Without an active scene nothing is built and the caller gets null, so it has to check the
    // result.
    if (!SceneManager::GetActiveScene()) return nullptr;
    GameObject* root = ui::CreateUIObject("adOverlay");
    if (!root) return nullptr;
    root->AddComponent<Canvas>()->sortingOrder = SORTING_ORDER;
    // The view sits on the root while only the panel below it is hidden, so hiding the advert does
    // not switch off the object whose LateUpdate must show it again.
    auto* view = root->AddComponent<AdOverlayView>();

    GameObject* panel = ui::CreateUIObject("adPanel", root->transform);
    Stretch(panel);
    auto* backdrop = panel->AddComponent<Image>();
    backdrop->color = BACKDROP;
    auto* advert = panel->AddComponent<Button>();
    // The button covers the whole backdrop, and a press should not tint it.
    advert->transition = Button::Transition::None;
    advert->onClick.AddListener([] { Model().Click(); });
    view->panel = panel;

    GameObject* card = ui::CreateUIObject("adCard", panel->transform);
    Place(card, {0.5f, 0.5f}, {0, 0}, {860, 1000});
    auto* cardImage = card->AddComponent<Image>();
    cardImage->color = CARD;
    // Card and band let taps through to the backdrop button, so a tap on either counts as a click
    // on the advert.
    cardImage->raycastTarget = false;

    GameObject* band = ui::CreateUIObject("adBand", card->transform);
    Place(band, {0.5f, 1.0f}, {0, 0}, {860, 180});
    auto* bandImage = band->AddComponent<Image>();
    bandImage->color = ACCENT;
    bandImage->raycastTarget = false;

    Text* title = AddLabel("adTitle", card->transform, 410, 140, 72, true);
    title->text = "Test advert";
    title->color = Color::white();
    view->kindText = AddLabel("adKind", card->transform, 180, 100, 56, true);
    view->placementText = AddLabel("adPlacement", card->transform, 60, 80, 40, false);
    view->countdownText = AddLabel("adCountdown", card->transform, -200, 140, 56, true);

    GameObject* close = ui::CreateUIObject("adCloseButton", panel->transform);
    // The button's own corner lies 40 units in from the panel's side and 120 from its edge,
    // measured at the {1, 1} corner.
    Place(close, {1.0f, 1.0f}, {-40, -120}, {140, 140});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->color = Color::white();
    auto* closeButton = close->AddComponent<Button>();
    // The model's Close does not look at the countdown; the interactable flag set in LateUpdate is
    // what makes the player wait.
    closeButton->onClick.AddListener([] { Model().Close(); });
    view->closeButton = closeButton;
    GameObject* cross = ui::CreateUIObject("Text", close->transform);
    Stretch(cross);
    auto* crossText = cross->AddComponent<Text>();
    // Built, then moved in: assigning the literal makes GCC 12 report a false -Wrestrict overlap.
    crossText->text = std::string("X");
    crossText->fontSize = 72;
    crossText->bold = true;
    crossText->color = INK;
    crossText->alignment = TextAnchor::MiddleCenter;
    crossText->raycastTarget = false;

    // Taken from the model, so a view built while an advert is already up shows it straight away.
    panel->SetActive(Model().showing());
    // Keeps the overlay through scene changes, so it need not be built again for each scene.
    GameObject::DontDestroyOnLoad(root);
    return view;
}

void AdOverlayView::LateUpdate()
{
    if (!panel) return;
    const AdOverlay& model = Model();
    // Switched only on a difference, so SetActive is not called every frame.
    if (panel->activeSelf() != model.showing()) panel->SetActive(model.showing());
    if (!model.showing()) return;

    bool rewarded = model.kind() == AdFormat::Rewarded;
    if (kindText) kindText->text = rewarded ? "Rewarded video" : "Interstitial";
    if (placementText) placementText->text = model.placement();
    if (countdownText)
    {
        // Rounded up so the number reaches 0 only when the countdown is over: 4.2 seconds left
        // reads 5, and 0.3 reads 1. The closing text therefore appears in the same update that
        // enables the button.
        int seconds = static_cast<int>(std::ceil(model.secondsLeft()));
        if (seconds > 0)
            countdownText->text = fmt::format("{} in {}", rewarded ? "Reward" : "Close", seconds);
        else
            countdownText->text = rewarded ? "Close to collect your reward" : "Close to continue";
    }
    // Refreshed every frame while the advert shows, so a new advert with a countdown disables the
    // button that the last one left enabled.
    if (closeButton) closeButton->interactable = model.closeEnabled();
}

} // namespace engine::kits
