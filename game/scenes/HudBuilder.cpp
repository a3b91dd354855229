// The play scene's screen canvas: the "Canvas" with the HUD (PlayUI) and every widget and panel it names.
//
//   Helpers        rect placement, images, texts, buttons, pop-in curves
//   Top bar        level, money, settings and shop; the Game3 day bar and target marker
//   Play area      read-outs, hints, target nail, emoji bubble, dye tips, the knob
//   Action row     the phase buttons at the bottom, within thumb reach
//   Panels         settlement, share, day reward, retry; the toast
//
// Portrait layout on the 1080 x 1920 reference canvas: level and money at the top, the work in the middle,
// the main action button at the bottom. Every object is named after the field that references it; what
// the level flow shows later is inactive at load. Draw order is sibling order, so the panels come after
// the play widgets, and the top bar after the panels (the money box shown with a reward stays visible).
#include "game/scenes/Builders.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/flow/GameManager.h"
#include "game/painting/RockerPanel.h"
#include "game/scenes/HudArt.h"
#include "game/scenes/UiParts.h"
#include "game/shop/ShopPanel.h"
#include "game/ui/BulletCharPanel.h"
#include "game/ui/PlayUI.h"
#include "game/ui/ResultUI.h"
#include "game/ui/SettlementPanel.h"
#include "game/ui/ShareUI.h"
#include "game/ui/TargetTint.h"
#include "game/ui/Toast.h"
#include "game/ui/UIAnimation.h"
#include "game/unlock/UnlockPlane.h"

#include <functional>
#include <string>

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
using engine::Vector3;

// --- Helpers --------------------------------------------------------------------------------------------

namespace colour
{
using namespace palette;
const Color PLUM{0.42f, 0.32f, 0.52f, 0.9f}; // dark boxes (pouring bar, toast)
const Color TRACK{0.88f, 0.86f, 0.9f, 1};   // empty bars
const Color BADGE{1.0f, 0.3f, 0.3f, 1};     // "affordable" dot
} // namespace colour

// A text filling its parent's rect (with a margin).
Text* Label(const std::string& name, engine::Transform* parent, const std::string& value, int fontSize, Color tint,
            bool bold = true)
{
    GameObject* object = Stretch(name, parent);
    return AddText(object, value, fontSize, tint, bold);
}

struct ButtonStyle
{
    Color tint = colour::PINK;
    std::string label;
    Color labelColour = colour::WHITE;
    int fontSize = 52;
    hudart::SpritePtr icon; // shown left of the label (or alone)
    Color iconColour = colour::WHITE;
    int iconSize = 72;
    std::string sizedFor; // the widest text the label will show, when code changes it ("+000")

    ButtonStyle With(hudart::SpritePtr picture, Color pictureColour, int pictureSize) const
    {
        ButtonStyle copy = *this;
        copy.icon = std::move(picture);
        copy.iconColour = pictureColour;
        copy.iconSize = pictureSize;
        return copy;
    }
    ButtonStyle SizedFor(std::string widest) const
    {
        ButtonStyle copy = *this;
        copy.sizedFor = std::move(widest);
        return copy;
    }
};

ButtonStyle Style(Color tint, std::string label, Color labelColour, int fontSize)
{
    ButtonStyle style;
    style.tint = tint;
    style.label = std::move(label);
    style.labelColour = labelColour;
    style.fontSize = fontSize;
    return style;
}

// A big rounded button: child 0 its label, child 1 its icon (the HUD's tips button relies on that order).
// Icon and label are centred together as one line.
Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position,
                   Vector2 size, const ButtonStyle& style)
{
    GameObject* object = Place(name, parent, anchor, position, size);
    AddPanel(object, style.tint, int(size.y * 0.5f), true);
    auto* button = object->AddComponent<Button>();

    const std::string& widest = style.sizedFor.empty() ? style.label : style.sizedFor;
    const float textWidth = float(widest.size()) * 0.55f * float(style.fontSize); // the Text estimate
    const float iconWidth = style.icon ? float(style.iconSize) : 0;
    const float gap = style.icon && !widest.empty() ? 18 : 0;
    const float left = -(iconWidth + gap + textWidth) * 0.5f;
    const float lift = 4; // the picture's shadow takes the bottom few units

    // An icon-only button has the icon as its child 0 (the shop button's badge is its child 1).
    if (!widest.empty() || !style.icon)
    {
        GameObject* label = Place("label", object->transform, CENTRE,
                                  {left + iconWidth + gap + textWidth * 0.5f, lift}, {textWidth + 40, size.y - 20});
        AddText(label, style.label, style.fontSize, style.labelColour);
    }
    if (style.icon)
    {
        GameObject* icon = Place("icon", object->transform, CENTRE, {left + iconWidth * 0.5f, lift},
                                 {iconWidth, iconWidth});
        AddImage(icon, style.icon, style.iconColour);
    }
    return button;
}

void OnClick(Button* button, std::function<void()> action)
{
    if (button) button->onClick.AddListener(std::move(action));
}

// Binds a button to an operation of the level controller of the running scene.
void OnClickFlow(Button* button, void (GameManager::*operation)())
{
    OnClick(button, [operation] {
        if (GameManager* gm = GameManager::Instance()) (gm->*operation)();
    });
}

// Binds a button to an operation of a component of this canvas (through a Ref: it may be gone).
template <class T> void OnClickOf(Button* button, T* target, void (T::*operation)())
{
    engine::Ref<T> ref(target);
    OnClick(button, [ref, operation] {
        if (ref) (ref.Get()->*operation)();
    });
}

// A short pop with an overshoot, the look of every panel and bubble that appears (factor 0 -> 1.1 -> 1).
engine::AnimationCurve PopCurve(float seconds = 0.35f)
{
    return engine::AnimationCurve{{0, 0, 0, 6}, {seconds * 0.65f, 1.1f, 0, 0}, {seconds, 1, 0, 0}};
}

// Scales the object in from nothing each time it becomes active. Add to an inactive object.
UIAnimation* PopIn(GameObject* object, float seconds = 0.35f)
{
    auto* animation = object->AddComponent<UIAnimation>();
    animation->animationType = AnimationType::LocalScale;
    animation->animationCurveShow = PopCurve(seconds);
    animation->initialV3 = {0, 0, 0};
    animation->targetV3 = {1, 1, 1};
    return animation;
}

// A full-screen panel: a dim backdrop that takes the pointers meant for what lies behind it, and a card.
struct Panel
{
    GameObject* root = nullptr;
    GameObject* card = nullptr;
};

Panel MakePanel(const std::string& name, engine::Transform* parent, Vector2 cardSize, const std::string& title)
{
    Panel panel;
    panel.root = Stretch(name, parent);
    panel.root->SetActive(false);
    AddImage(panel.root, nullptr, colour::DIM, true);
    panel.card = Place(name + "Card", panel.root->transform, CENTRE, {0, 40}, cardSize);
    AddPanel(panel.card, colour::WHITE, 60, true);
    GameObject* heading = Place("title", panel.card->transform, TOP, {0, -50}, {cardSize.x - 80, 110});
    AddText(heading, title, 76, colour::PINK);
    PopIn(panel.card);
    return panel;
}

// A coin and an amount side by side, centred for a three-digit amount; returns the amount's text.
Text* CoinAmount(const std::string& textName, engine::Transform* parent, Vector2 position, const std::string& value)
{
    GameObject* row = Place(textName + "Row", parent, CENTRE, position, {520, 120});
    GameObject* coin = Place("coin", row->transform, CENTRE, {-85, 0}, {100, 100});
    AddImage(coin, hudart::Coin(100), colour::WHITE);
    GameObject* amount = Place(textName, row->transform, LEFT, {245, 0}, {270, 120});
    return AddText(amount, value, 84, colour::INK, true, TextAnchor::MiddleLeft);
}

// The money counter's bounce: entry animation when enabled, a pop on the trigger "Blow".
engine::Animator* AddCoinBounce(GameObject* object)
{
    auto clip = [](const char* name) {
        engine::AnimationClip c;
        c.name = name;
        const engine::AnimationCurve pop{{0, 1, 0, 0}, {0.12f, 1.3f, 0, 0}, {0.3f, 1, 0, 0}};
        c.SetCurve("", engine::AnimatedProperty::LocalScaleX, pop);
        c.SetCurve("", engine::AnimatedProperty::LocalScaleY, pop);
        return c;
    };
    auto* animator = object->AddComponent<engine::Animator>();
    animator->AddState("Enter", clip("Enter"));
    animator->AddState("Blow", clip("Blow"));
    animator->AddTrigger("Blow");
    auto& blow = animator->AddAnyStateTransition("Blow").WhenTrigger("Blow");
    blow.canTransitionToSelf = true;
    // Off until the first coins land: PlayUI.BlowCoinText enables it then, which plays the entry.
    animator->SetEnabled(false);
    return animator;
}

// --- Top bar --------------------------------------------------------------------------------------------

void BuildDayWidgets(PlayUI& hud, GameObject* startAim)
{
    // Day number in a pink disc at the left.
    GameObject* dayBox = Place("dayBox", startAim->transform, LEFT, {0, 0}, {150, 150});
    AddImage(dayBox, hudart::Circle(150), colour::PINK);
    GameObject* dayText = Stretch("startDayText", dayBox->transform);
    hud.startDayText = AddText(dayText, "1\nDay", 40, colour::WHITE);

    // The day bar: [0] today's number, [1] the segment template, [2] tomorrow's number, in a row whose
    // width the HUD sets to 182 + 52 per segment (17 + 70 + 8 + (44 + 8) per segment + 70 + 17).
    GameObject* bar = Place("dayProgressImage", startAim->transform, LEFT, {170, 0}, {182, 108});
    hud.dayProgressImage = AddImage(bar, hudart::Flat(520, 108, 54), colour::WHITE);
    auto* row = bar->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 8;
    row->padding = {17, 17, 19, 19};
    row->childAlignment = TextAnchor::MiddleLeft;
    auto holder = [&](const std::string& name, const std::string& value) {
        GameObject* disc = Place(name, bar->transform, CENTRE, {0, 0}, {70, 70});
        AddImage(disc, hudart::Circle(70), colour::PINK);
        AddText(Stretch("dayNumber", disc->transform), value, 38, colour::WHITE);
    };
    holder("today", "1");
    GameObject* segment = Place("daySegment", bar->transform, CENTRE, {0, 0}, {44, 44});
    AddImage(segment, hudart::Ring(44, 8), colour::PINK);
    segment->SetActive(false);
    holder("tomorrow", "2");
    hud.dayProgressComplete = hudart::Circle(44);
}

void BuildTopBar(PlayUI& hud, engine::Transform* root)
{
    // Level label, and under it what a Game3 level shows before play (hidden with the label at the start).
    GameObject* levelBox = Place("levelBox", root, TOP, {0, -60}, {340, 120});
    AddPanel(levelBox, colour::PINK, 60);
    hud.levelText = Label("levelText", levelBox->transform, "level 1", 56, colour::WHITE);

    // Right of the shop button, which stands below the settings at the left edge.
    GameObject* startAim = Place("startAimImage", levelBox->transform, {0.5f, 0}, {90, -30}, {820, 170});
    RectOf(startAim)->SetPivot({0.5f, 1});
    RectOf(startAim)->SetAnchoredPosition({90, -30});
    hud.startAimImage = AddImage(startAim, nullptr, Color(1, 1, 1, 0));
    BuildDayWidgets(hud, startAim);
    // The target marker over the customer (placed at her screen point by the level flow): a card with
    // the target nail in the level's colour.
    // The raw image draws its texture opaque, so it stays an invisible holder of the card.
    GameObject* marker = Place("startAimRawImage", startAim->transform, CENTRE, {0, -400}, {170, 210});
    auto* raw = marker->AddComponent<engine::RawImage>();
    raw->color = Color(1, 1, 1, 0);
    raw->raycastTarget = false;
    hud.startAimRawImage = raw;
    AddPanel(Place("card", marker->transform, CENTRE, {0, 0}, {170, 210}), colour::WHITE, 40);
    GameObject* markerNail = Place("targetNail", marker->transform, CENTRE, {0, 6}, {96, 140});
    AddImage(markerNail, hudart::Nail(96, 140), colour::WHITE);
    markerNail->AddComponent<TargetTint>();
    startAim->SetActive(false);

    // Settings and shop at the upper left.
    hud.settingButton = MakeButton("settingButton", root, TOP_LEFT, {40, -60}, {130, 130},
                                   Style(colour::WHITE, "", colour::INK, 40).With(hudart::Gear(84), colour::INK, 84));
    hud.shopButton = MakeButton("shopButton", root, TOP_LEFT, {40, -210}, {130, 130},
                                Style(colour::WHITE, "", colour::INK, 40).With(hudart::Bag(84), colour::PINK, 84));
    hud.shopButton->gameObject->SetActive(false);
    GameObject* badge = Place("badge", hud.shopButton->transform, TOP_RIGHT, {6, 6}, {44, 44});
    AddImage(badge, hudart::Circle(44), colour::BADGE);
    badge->SetActive(false); // child 1: the next nail shape is affordable

    // Money at the upper right; the coin icon is where every flying coin lands.
    GameObject* moneyBox = Place("moneyBox", root, TOP_RIGHT, {-36, -60}, {300, 120});
    AddPanel(moneyBox, colour::WHITE, 60);
    GameObject* icon = Place("moneyIcon", moneyBox->transform, LEFT, {12, 2}, {96, 96});
    hud.moneyIcon = AddImage(icon, hudart::Coin(96), colour::WHITE);
    GameObject* coins = Place("coinText", moneyBox->transform, LEFT, {112, 0}, {176, 110});
    hud.coinText = AddText(coins, "0", 56, colour::INK);
    hud.coinTextAnim = AddCoinBounce(coins);
}

// --- Play area ------------------------------------------------------------------------------------------

void BuildReadOuts(PlayUI& hud, engine::Transform* root)
{
    // Colour match after a contrast: "58%" and a bar.
    // Up at the top edge: the judging views put the work and the target nail below it.
    GameObject* scale = Place("scale", root, TOP, {0, -150}, {560, 220});
    AddPanel(scale, colour::WHITE, 60);
    hud.scale = scale;
    GameObject* percent = Place("progressText", scale->transform, TOP, {0, -14}, {500, 120});
    hud.progressText = AddText(percent, "0%", 96, colour::PINK);
    GameObject* box = Place("progressBox", scale->transform, BOTTOM, {0, 38}, {480, 44});
    AddImage(box, hudart::Flat(480, 44, 22), colour::TRACK);
    GameObject* fill = Stretch("progressUI", box->transform);
    hud.progressUI = AddImage(fill, hudart::Flat(480, 44, 22), colour::PINK);
    hud.progressUI->type = Image::Type::Filled;
    hud.progressUI->fillMethod = Image::FillMethod::Horizontal;
    hud.progressUI->fillAmount = 0;
    scale->SetActive(false);

    // Nail painting: the painted share against the share the judgement needs (a tick on the bar). At the top
    // edge like the score, which it never shows with; the nail lies in the middle of the view.
    GameObject* coverage = Place("coverageBox", root, TOP, {0, -150}, {600, 170});
    AddPanel(coverage, colour::WHITE, 50);
    hud.coverageBox = coverage;
    GameObject* coverageLabel = Place("coverageText", coverage->transform, TOP, {0, -12}, {560, 80});
    hud.coverageText = AddText(coverageLabel, "Painted 0% / 90%", 48, colour::INK);
    GameObject* coverageTrack = Place("coverageTrack", coverage->transform, BOTTOM, {0, 30}, {520, 44});
    AddImage(coverageTrack, hudart::Flat(520, 44, 22), colour::TRACK);
    GameObject* coverageFill = Stretch("coverageUI", coverageTrack->transform);
    hud.coverageUI = AddImage(coverageFill, hudart::Flat(520, 44, 22), colour::PINK);
    hud.coverageUI->type = Image::Type::Filled;
    hud.coverageUI->fillMethod = Image::FillMethod::Horizontal;
    hud.coverageUI->fillAmount = 0;
    hud.coverageColor = colour::PINK;
    GameObject* mark = Place("coverageMark", coverageFill->transform, LEFT, {468, 0}, {8, 64});
    AddImage(mark, hudart::Flat(8, 64, 4), colour::INK);
    hud.coverageMark = engine::ui::GetRectTransform(mark);
    hud.coverageMark->SetPivot({0.5f, 0.5f});
    coverage->SetActive(false);

    // Pouring progress of the cup over the bottle: the bar turns green when the cup's share is in.
    GameObject* pourBox = Place("dyeProgressBox", root, TOP, {0, -300}, {720, 150});
    AddPanel(pourBox, colour::PLUM, 60);
    GameObject* track = Place("dyeProgressTrack", pourBox->transform, RIGHT, {-40, 0}, {520, 52});
    AddImage(track, hudart::Flat(520, 52, 26), Color(0.3f, 0.22f, 0.38f, 1));
    GameObject* bar = Place("dyeProgressUI", pourBox->transform, RIGHT, {-40, 0}, {520, 52});
    hud.dyeProgressUI = AddImage(bar, hudart::Flat(520, 52, 26), colour::WHITE);
    hud.dyeProgressUI->type = Image::Type::Filled;
    hud.dyeProgressUI->fillMethod = Image::FillMethod::Horizontal;
    hud.dyeProgressUI->fillAmount = 0;
    hud.dyeProgressColor = colour::WHITE;
    hud.dyeProgressFullColor = colour::GREEN;
    GameObject* frame = Place("swatchFrame", bar->transform, LEFT, {-130, 0}, {100, 100});
    AddImage(frame, hudart::Circle(100), colour::WHITE);
    GameObject* swatch = Place("swatch", frame->transform, CENTRE, {0, 0}, {80, 80});
    AddImage(swatch, hudart::Circle(80), colour::WHITE);
    pourBox->SetActive(false);
}

void BuildHints(PlayUI& hud, engine::Transform* root)
{
    GameObject* tip = Place("tipText", root, TOP, {0, -330}, {960, 120});
    hud.tipText = AddText(tip, "", 48, colour::INK);
    tip->SetActive(false);

    GameObject* pourHint = Place("dumpTip", root, BOTTOM, {0, 300}, {960, 110});
    hud.dumpTip = AddText(pourHint, "Hold a cup over the bottle to pour", 46, colour::INK);
    pourHint->SetActive(false);

    // Tap hint: pops in, stays a few seconds and shrinks away by itself (nothing else hides it on canvases).
    GameObject* tap = Place("tap", root, TOP, {0, -250}, {600, 110});
    tap->SetActive(false);
    AddPanel(tap, colour::WHITE, 55);
    Label("tapText", tap->transform, "Tap a pot, then paint", 42, colour::INK);
    auto* fade = tap->AddComponent<UIAnimation>();
    fade->animationType = AnimationType::LocalScale;
    fade->animationCurveShow = engine::AnimationCurve{{0, 0, 0, 6}, {0.25f, 1.1f, 0, 0}, {0.4f, 1, 0, 0},
                                                       {3.6f, 1, 0, 0}, {4.0f, 0, 0, 0}};
    fade->targetV3 = {1, 1, 1};
    hud.tap = tap;

    // Target nail while painting (Game3) and, for the debug switch, while pouring: slides in from the right.
    GameObject* aim = Place("aimNailImage", root, TOP_RIGHT, {-40, -120}, {200, 270});
    aim->SetActive(false);
    hud.aimNailImage = AddPanel(aim, colour::WHITE, 50);
    GameObject* aimNail = Place("aimNailColor", aim->transform, CENTRE, {0, -4}, {120, 180});
    AddImage(aimNail, hudart::Nail(120, 180), colour::WHITE);
    aimNail->AddComponent<TargetTint>();
    auto* slide = aim->AddComponent<UIAnimation>();
    slide->animationType = AnimationType::AnchoredPosition;
    slide->animationCurveShow = PopCurve(0.45f);
    slide->initialV3 = {300, -120, 0};
    slide->targetV3 = {-40, -120, 0};

    GameObject* hand = Place("handImage", root, CENTRE, {0, 0}, {170, 170});
    RectOf(hand)->SetPivot({0.36f, 0.96f}); // the fingertip is what points
    hud.handImage = AddImage(hand, hudart::Hand(170), colour::WHITE);
    hand->SetActive(false);
}

void BuildTips(PlayUI& hud, engine::Transform* root, engine::Transform* templates)
{
    // Placed by screen position: a full-screen rect without layout.
    hud.TipsParent = Stretch("TipsParent", root)->transform;

    GameObject* tip = Place("TipsPrefab", templates, CENTRE, {0, 0}, {110, 80});
    AddPanel(tip, colour::PINK, 40);
    GameObject* count = Stretch("count", tip->transform);
    AddText(count, "0", 48, colour::WHITE);
    tip->SetActive(false);
    hud.TipsPrefab = tip;
    hud.TipsNoTouchSprite = hudart::Flat(220, 130, 65); // flat: reads as spent
}

void BuildBubble(PlayUI& hud, engine::Transform* root)
{
    GameObject* panel = Stretch("bulletCharPanel", root);
    auto* bubble = panel->AddComponent<BulletCharPanel>();
    bubble->panel = panel;
    // Where the customer's reaction shows in the Game3 painting view (the top of the screen).
    GameObject* anchor = Place("bubbleAnchor", panel->transform, TOP, {0, -420}, {10, 10});
    auto templateOf = [&](const std::string& name, hudart::SpritePtr sprite) {
        GameObject* object = Place(name, anchor->transform, CENTRE, {0, 0}, sprite->size());
        object->SetActive(false);
        Image* image = AddImage(object, sprite, colour::WHITE);
        PopIn(object, 0.4f);
        return image;
    };
    bubble->emojiImage = templateOf("emojiImage", hudart::Face(200, true));
    bubble->bulletImage = templateOf("bulletImage", hudart::Bubble(240, true));
    bubble->happyEmojiSprite = {hudart::Face(200, true)};
    bubble->badEmojiSprite = {hudart::Face(200, false)};
    bubble->happySprite = {hudart::Bubble(240, true)};
    bubble->badSprite = {hudart::Bubble(240, false)};
    hud.bulletCharPanel = bubble;
}

void BuildRocker(PlayUI& hud, engine::Transform* root)
{
    // Inactive until the first touch: RockerPanel takes its radius when it first wakes, after the wiring.
    GameObject* rocker = Stretch("rockerPanel", root);
    rocker->SetActive(false);
    GameObject* panel = Stretch("panel", rocker->transform);
    GameObject* base = Place("rockerBg", panel->transform, CENTRE, {0, 0}, {200, 200}); // radius 100
    AddImage(base, hudart::Circle(200), Color(1, 1, 1, 0.35f));
    GameObject* knob = Place("rocker", base->transform, CENTRE, {0, 0}, {90, 90});
    AddImage(knob, hudart::Circle(90), Color(1, 1, 1, 0.7f));
    auto* component = rocker->AddComponent<RockerPanel>();
    component->panel = panel;
    component->rockerBg = RectOf(base);
    component->rocker = RectOf(knob);
    hud.rockerPanel = component;
}

// --- Action row -----------------------------------------------------------------------------------------

void BuildActionRow(PlayUI& hud, engine::Transform* root)
{
    const float y = 170; // centre height of the row; the Game2 pots stand just above it
    auto hidden = [](Button* b) {
        b->gameObject->SetActive(false);
        return b;
    };
    hud.startButton = MakeButton("startButton", root, BOTTOM, {0, y + 30}, {600, 170},
                                 Style(colour::GREEN, "PLAY", colour::WHITE, 68).With(hudart::Play(84), colour::WHITE, 84));
    hud.nextStepButton =
        hidden(MakeButton("nextStepButton", root, BOTTOM, {0, y}, {480, 150}, Style(colour::PINK, "Done", colour::WHITE, 56)));
    // Redraw sits where the settings button stood before play: clear of the row the score adds.
    hud.resultDrawButton = hidden(MakeButton("resultDrawButton", root, TOP_LEFT, {40, -60}, {130, 130},
                                             Style(colour::WHITE, "", colour::INK, 40).With(hudart::Redo(80), colour::PINK, 80)));
    hud.TipsButton = hidden(MakeButton("TipsButton", root, BOTTOM, {400, y}, {220, 130},
                                       Style(colour::WHITE, "Tips", colour::INK, 44).With(hudart::AdBadge(56), colour::PINK, 56)));
    hud.returnButton = hidden(MakeButton("returnButton", root, BOTTOM, {-340, y}, {300, 150},
                                         Style(colour::WHITE, "Back", colour::INK, 50).With(hudart::Arrow(56, false), colour::INK, 56)));
    hud.skipButton = hidden(MakeButton("skipButton", root, BOTTOM, {0, y}, {300, 150},
                                       Style(colour::PINK, "Skip", colour::WHITE, 50).With(hudart::AdBadge(56), colour::WHITE, 56)));
    hud.nextButton = hidden(MakeButton("nextButton", root, BOTTOM, {340, y}, {300, 150},
                                       Style(colour::GREEN, "Next", colour::WHITE, 50).With(hudart::Arrow(56, true), colour::WHITE, 56)));
    hud.dumpDyeNextStepButton = hidden(MakeButton("dumpDyeNextStepButton", root, BOTTOM, {0, y}, {520, 150},
                                                  Style(colour::PINK, "Paint nail", colour::WHITE, 54)));
    hud.drawNailNextStepButton = hidden(MakeButton("drawNailNextStepButton", root, BOTTOM, {0, y}, {520, 150},
                                                   Style(colour::PINK, "Finish", colour::WHITE, 54)));

    OnClickFlow(hud.startButton, &GameManager::GameStartClick);
    OnClickFlow(hud.nextStepButton, &GameManager::ContrastColor);
    OnClickFlow(hud.returnButton, &GameManager::ContinueDraw);
    OnClickFlow(hud.nextButton, &GameManager::DumpDye);
    OnClickFlow(hud.skipButton, &GameManager::SkipButton);
    OnClickFlow(hud.resultDrawButton, &GameManager::ResultDraw);
    OnClickOf(hud.TipsButton.Get(), &hud, &PlayUI::ShowAndCreateTips);
    OnClickFlow(hud.dumpDyeNextStepButton, &GameManager::DrawNail);
    OnClickFlow(hud.drawNailNextStepButton, &GameManager::DrawNailEnd);
}

// --- Panels ---------------------------------------------------------------------------------------------

ResultUI* BuildResult(engine::Transform* root)
{
    Panel panel = MakePanel("resultUI", root, {860, 700}, "Try again?");
    auto* result = panel.root->AddComponent<ResultUI>();
    result->retryButton = MakeButton("retryButton", panel.card->transform, BOTTOM, {0, 230}, {560, 160},
                                     Style(colour::PINK, "Retry", colour::WHITE, 60).With(hudart::Redo(80), colour::WHITE, 80));
    result->continueButton = MakeButton("continueButton", panel.card->transform, BOTTOM, {0, 60}, {420, 130},
                                        Style(colour::WHITE, "Close", colour::INK, 48));
    OnClickOf(result->retryButton.Get(), result, &ResultUI::Retry);
    engine::Ref<GameObject> self(panel.root);
    OnClick(result->continueButton, [self] {
        if (self) self->SetActive(false);
    });
    return result;
}

void BuildSettlement(PlayUI& hud, engine::Transform* root, ResultUI* result)
{
    GameObject* object = Stretch("settlementPanel", root);
    object->SetActive(false);
    AddImage(object, nullptr, colour::DIM, true);
    auto* settlement = object->AddComponent<SettlementPanel>();

    // Victory: the base reward is paid on opening; its coins burst from the amount to the money icon.
    GameObject* victory = Place("victoryPanel", object->transform, CENTRE, {0, 40}, {860, 960});
    victory->SetActive(false);
    AddPanel(victory, colour::WHITE, 60, true);
    PopIn(victory);
    AddText(Place("title", victory->transform, TOP, {0, -50}, {780, 110}), "Well done!", 80, colour::PINK);
    AddImage(Place("star", victory->transform, TOP, {0, -180}, {200, 200}), hudart::Star(200),
             Color(1, 0.8f, 0.25f, 1));
    settlement->moneyText = CoinAmount("moneyText", victory->transform, {0, 20}, "0");
    AddText(Place("tripleCaption", victory->transform, BOTTOM, {0, 290}, {780, 80}), "Take it three times:", 44,
            colour::MUTED, false);
    Button* triple = MakeButton("tripleMoneyButton", victory->transform, BOTTOM, {0, 90}, {640, 180},
                                Style(colour::GREEN, "0", colour::WHITE, 72).With(hudart::Coin(96), colour::WHITE, 96).SizedFor("0000"));
    settlement->tripleMoneyButton = triple;
    settlement->tripleMoneyText = triple->transform->GetChild(0)->gameObject->GetComponent<Text>();
    GameObject* coin = Place("moneyImage", victory->transform, CENTRE, {0, 0}, {80, 80});
    settlement->moneyImage = AddImage(coin, hudart::Coin(80), colour::WHITE);
    coin->SetActive(false);

    // Failure: nothing is paid; the only way on is a retry of the level.
    GameObject* fail = Place("failPanel", object->transform, CENTRE, {0, 40}, {860, 760});
    fail->SetActive(false);
    AddPanel(fail, colour::WHITE, 60, true);
    PopIn(fail);
    AddText(Place("title", fail->transform, TOP, {0, -50}, {780, 110}), "Oh no!", 80, colour::PINK);
    AddImage(Place("face", fail->transform, TOP, {0, -190}, {200, 200}), hudart::Face(200, false), colour::WHITE);
    AddText(Place("reason", fail->transform, CENTRE, {0, -60}, {760, 120}), "The nail is not done yet", 46,
            colour::MUTED, false);
    settlement->retryButton = MakeButton("retryButton", fail->transform, BOTTOM, {0, 80}, {560, 170},
                                         Style(colour::PINK, "Retry", colour::WHITE, 60).With(hudart::Redo(84), colour::WHITE, 84));
    OnClickOf(settlement->retryButton.Get(), result, &ResultUI::Retry);

    settlement->victoryPanel = victory;
    settlement->failPanel = fail;
    hud.settlementPanel = settlement;
}

void BuildShare(PlayUI& hud, engine::Transform* root)
{
    Panel panel = MakePanel("share", root, {860, 900}, "Your reward");
    auto* share = panel.root->AddComponent<ShareUI>();
    AddImage(Place("star", panel.card->transform, TOP, {0, -180}, {180, 180}), hudart::Star(180),
             Color(1, 0.8f, 0.25f, 1));
    share->RewardMoney = CoinAmount("RewardMoney", panel.card->transform, {0, 30}, "0");
    Button* x5 = MakeButton("RewardX3Button", panel.card->transform, BOTTOM, {0, 200}, {640, 180},
                            Style(colour::GREEN, "+0", colour::WHITE, 72).With(hudart::AdBadge(84), colour::WHITE, 84).SizedFor("+0000"));
    share->RewardX3Button = x5;
    share->RewardMoneyX3 = x5->transform->GetChild(0)->gameObject->GetComponent<Text>();
    share->noThank = MakeButton("noThank", panel.card->transform, BOTTOM, {0, 50}, {440, 120},
                                Style(colour::WHITE, "No, thanks", colour::MUTED, 46));
    OnClickOf(share->RewardX3Button.Get(), share, &ShareUI::X3ButtonClick);
    OnClickOf(share->noThank.Get(), share, &ShareUI::NoThankClick);
    hud.share = share;
    hud.shareUI = panel.root;
}

void BuildDayReward(PlayUI& hud, engine::Transform* root)
{
    Panel panel = MakePanel("profitUI", root, {860, 900}, "Day complete!");
    AddImage(Place("star", panel.card->transform, TOP, {0, -180}, {180, 180}), hudart::Star(180),
             Color(1, 0.8f, 0.25f, 1));
    hud.dayRewardText = CoinAmount("dayRewardText", panel.card->transform, {0, 30}, "+0");
    hud.profitButton = MakeButton("profitButton", panel.card->transform, BOTTOM, {0, 200}, {640, 180},
                                  Style(colour::GREEN, "Claim", colour::WHITE, 68).With(hudart::AdBadge(84), colour::WHITE, 84));
    // Without a way to decline, a player whose adverts fail would stay at this level for good.
    hud.profitNoThankButton = MakeButton("profitNoThankButton", panel.card->transform, BOTTOM, {0, 50}, {440, 120},
                                         Style(colour::WHITE, "No, thanks", colour::MUTED, 46));
    OnClickOf(hud.profitButton.Get(), &hud, &PlayUI::ProfitButton);
    OnClickOf(hud.profitNoThankButton.Get(), &hud, &PlayUI::ProfitNoThank);
    hud.profitUI = panel.root;
}

void BuildToast(engine::Transform* canvas)
{
    GameObject* toast = Place("Toast", canvas, BOTTOM, {0, 420}, {820, 120});
    toast->SetActive(false);
    AddPanel(toast, colour::PLUM, 60);
    auto* component = toast->AddComponent<Toast>();
    component->cg = toast->AddComponent<engine::CanvasGroup>();
    component->cg->alpha = 0;
    component->cg->blocksRaycasts = false;
    component->toastText = Label("toastText", toast->transform, "", 44, colour::WHITE);
}

} // namespace

void BuildHud(engine::Scene&)
{
    GameObject* canvasObject = engine::ui::CreateUIObject("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->referenceResolution = {1080, 1920};

    GameObject* hudObject = Stretch("PlayUI", canvasObject->transform);
    auto* hud = hudObject->AddComponent<PlayUI>();
    engine::Transform* root = hudObject->transform;
    GameObject* templates = Stretch("templates", root); // copied by code, never shown themselves

    BuildTips(*hud, root, templates->transform);
    BuildReadOuts(*hud, root);
    BuildHints(*hud, root);
    BuildActionRow(*hud, root);
    BuildBubble(*hud, root);
    BuildRocker(*hud, root);
    ResultUI* result = BuildResult(root);
    BuildSettlement(*hud, root, result);
    BuildShare(*hud, root);
    BuildDayReward(*hud, root);
    BuildTopBar(*hud, root);
    BuildToast(canvasObject->transform);
    // The top bar comes last in draw order, so its buttons are bound only once it exists.
    OnClickFlow(hud->settingButton, &GameManager::ShowSettings);
    OnClickOf(hud->shopButton.Get(), hud, &PlayUI::ShowShopScene);

    if (GameManager* gm = GameManager::Instance())
    {
        gm->playUI = hud;
        gm->resultUI = result;
        gm->shareUI = hud->share;
    }

    // Panels other builders make under the "Canvas".
    engine::Ref<PlayUI> hudRef(hud);
    Later([hudRef] {
        if (!hudRef) return;
        if (!hudRef->unlockPlane) hudRef->unlockPlane = GameObject::FindObjectOfType<UnlockPlane>(true);
        if (!hudRef->shopPanel) hudRef->shopPanel = GameObject::FindObjectOfType<ShopPanel>(true);
        // The level flow's coin template: give it the HUD's coin picture.
        if (GameObject* coin = GameObject::FindIncludingInactive("flyCoinPrefab"))
            if (auto* image = coin->GetComponent<Image>())
            {
                image->sprite = hudart::Coin(72);
                image->color = colour::WHITE;
            }
    });
}

} // namespace salon::scenes
