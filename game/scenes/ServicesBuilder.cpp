// The play scene's services: the advert manager, the unlock schedule's hook, and the two panels of this part
// of the game under the HUD's "Canvas": the unlock panel and the shop.
//
//   Helpers        rect placement, pictures, texts, buttons
//   Unlock panel   the item's icon filling toward the next unlock, with its buttons
//   Shop           tabs, the paged boxes of goods with their dots, buy and money-advert buttons
//   Build          the objects at the scene root, then the panels once the Canvas exists
//
// Both panels are built inactive (the shop must be filled before its boxes start) and are named after the
// fields that reference them, so the HUD, tests and the QA driver find them by name.
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "game/ads/AdsManager.h"
#include "game/scenes/Builders.h"
#include "game/scenes/HudArt.h"
#include "game/scenes/ServicesPanels.h"
#include "game/scenes/UiParts.h"
#include "game/shop/BoxMask.h"
#include "game/shop/ExhibitionManager.h"
#include "game/shop/Item.h"
#include "game/shop/Page.h"
#include "game/shop/PageSign.h"
#include "game/shop/ShopPanel.h"
#include "game/shop/UIBox.h"
#include "game/ui/ButtonClickChangeImage.h"
#include "game/ui/ButtonSwitch.h"
#include "game/ui/PlayUI.h"
#include "game/ui/UIAnimation.h"
#include "game/unlock/UnlockManager.h"
#include "game/unlock/UnlockPlane.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <tuple>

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
const Color VEIL{0.45f, 0.38f, 0.55f, 0.78f}; // the part of an item not yet reached
const Color LOCKED{0.86f, 0.84f, 0.9f, 1};    // a shop slot before its item is unlocked
const Color SHADE{0.62f, 0.58f, 0.7f, 1};     // a goods picture before it is unlocked
const Color GLOW{1.0f, 0.86f, 0.35f, 0.85f};  // the glow of a complete unlock
const Color SHOP_BG{0.99f, 0.95f, 0.97f, 1};  // the shop's own background
const Color INVISIBLE{0, 0, 0, 0.004f};       // takes pointers, shows nothing
} // namespace colour

Text* PlacedText(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                 const std::string& value, int fontSize, Color tint, bool bold = true)
{
    return AddText(Place(name, parent, anchor, position, size), value, fontSize, tint, bold);
}

// A copy of `sprite` with every texel multiplied by `tint`: pictures that must differ by colour alone
// (tab states, the affordable coin) when the image's own colour is left to the code.
// Made once per picture and tint for the process, like the pictures it tints: each scene load asks again.
hudart::SpritePtr Tinted(const hudart::SpritePtr& sprite, Color tint)
{
    if (!sprite || !sprite->texture) return sprite;
    static std::map<std::tuple<const engine::Sprite*, uint64_t, float, float, float, float>, hudart::SpritePtr> made;
    hudart::SpritePtr& slot = made[{sprite.get(), sprite->texture->id(), tint.r, tint.g, tint.b, tint.a}];
    if (slot) return slot;
    // Made when first drawn, like the pictures it tints, and kept on the GPU only.
    const std::shared_ptr<engine::Texture>& base = sprite->texture;
    auto texture = engine::Texture::CreateOnDemand(
        base->width(), base->height(),
        [base, tint](std::span<uint8_t> rgba)
        {
            const size_t w = static_cast<size_t>(base->width());
            for (int y = 0; y < base->height(); y++)
                for (int x = 0; x < base->width(); x++)
                {
                    const Color c = base->GetPixel(x, y);
                    const auto bytes =
                        engine::Texture::ToRgba8({c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a});
                    std::copy(bytes.begin(), bytes.end(),
                              rgba.begin() +
                                  static_cast<ptrdiff_t>((static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4));
                }
            base->ReleasePixels();
        });
    texture->name = base->name;
    texture->filterMode = base->filterMode;
    texture->wrapMode = base->wrapMode;
    slot = engine::Sprite::Create(texture, sprite->rect, sprite->pivot, sprite->pixelsPerUnit);
    return slot;
}

// A white picture whose alpha at each pixel is `alpha(x, y)`, made only when it is first drawn: the panels
// that show these open long after the scene starts, if at all.
hudart::SpritePtr WhiteMask(const char* name, int width, int height, std::function<float(int, int)> alpha)
{
    auto texture = engine::Texture::CreateOnDemand(
        width, height,
        [width, height, alpha = std::move(alpha)](std::span<uint8_t> rgba)
        {
            auto out = rgba.begin();
            for (int y = 0; y < height; y++)
                for (int x = 0; x < width; x++)
                {
                    const auto bytes = engine::Texture::ToRgba8(Color{1, 1, 1, alpha(x, y)});
                    out = std::copy(bytes.begin(), bytes.end(), out);
                }
        });
    texture->name = name;
    return engine::Sprite::Create(texture);
}

// A soft round glow: white, opaque at the centre, fading to nothing at the rim.
hudart::SpritePtr Glow(int diameter)
{
    static std::map<int, hudart::SpritePtr> made; // by diameter, for the process
    hudart::SpritePtr& slot = made[diameter];
    if (slot) return slot;
    const float r = float(diameter) * 0.5f;
    slot = WhiteMask("unlock_glow", diameter, diameter,
                     [r](int x, int y)
                     {
                         const float d = std::hypot(float(x) + 0.5f - r, float(y) + 0.5f - r) / r;
                         return d >= 1 ? 0.0f : (1 - d) * (1 - d);
                     });
    return slot;
}

// A rounded rectangle's outline `thickness` wide, anti-aliased: the selection frame of a shop slot.
hudart::SpritePtr Outline(int width, int height, float radius, float thickness)
{
    static std::map<std::tuple<int, int, float, float>, hudart::SpritePtr> made; // for the process
    hudart::SpritePtr& slot = made[{width, height, radius, thickness}];
    if (slot) return slot;
    const Vector2 half(float(width) * 0.5f, float(height) * 0.5f);
    slot = WhiteMask("slot_frame", width, height,
                     [half, radius, thickness](int x, int y)
                     {
                         // Signed distance to a rounded rectangle inset by half the stroke, then the stroke
                         // around it.
                         const Vector2 q(std::fabs(float(x) + 0.5f - half.x) - (half.x - radius - thickness * 0.5f),
                                         std::fabs(float(y) + 0.5f - half.y) - (half.y - radius - thickness * 0.5f));
                         const float outside = std::hypot(std::max(q.x, 0.0f), std::max(q.y, 0.0f));
                         const float sd = outside + std::min(std::max(q.x, q.y), 0.0f) - radius;
                         return std::clamp(thickness * 0.5f + 0.5f - std::fabs(sd), 0.0f, 1.0f);
                     });
    return slot;
}

// A rounded button with an optional icon left of its label: child 0 the label, child 1 the icon.
Button* MakeButton(const std::string& name, engine::Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   Color tint, const std::string& label, Color labelColour, int fontSize,
                   hudart::SpritePtr icon = nullptr)
{
    GameObject* object = Place(name, parent, anchor, position, size);
    AddPanel(object, tint, int(size.y * 0.5f), true);
    auto* button = object->AddComponent<Button>();
    const float iconWidth = icon ? float(fontSize) * 1.4f : 0;
    const float textWidth = float(label.size()) * 0.55f * float(fontSize);
    const float gap = icon && !label.empty() ? 18 : 0;
    const float left = -(iconWidth + gap + textWidth) * 0.5f;
    GameObject* text = Place("label", object->transform, CENTRE, {left + iconWidth + gap + textWidth * 0.5f, 4},
                             {textWidth + 40, size.y - 20});
    AddText(text, label, fontSize, labelColour);
    if (icon)
        AddImage(Place("icon", object->transform, CENTRE, {left + iconWidth * 0.5f, 4}, {iconWidth, iconWidth}), icon,
                 labelColour);
    return button;
}

template <class T> void OnClickOf(Button* button, T* target, void (T::*operation)())
{
    if (!button) return;
    engine::Ref<T> ref(target);
    button->onClick.AddListener(
        [ref, operation]
        {
            if (ref) (ref.Get()->*operation)();
        });
}

// Factor 0 -> 1.1 -> 1: the pop of panels and cards.
engine::AnimationCurve PopCurve(float seconds = 0.35f)
{
    return engine::AnimationCurve{{0, 0, 0, 6}, {seconds * 0.65f, 1.1f, 0, 0}, {seconds, 1, 0, 0}};
}

UIAnimation* AddScaleAnimation(GameObject* object, engine::AnimationCurve curve, Vector3 from, Vector3 to,
                               bool onEnable)
{
    auto* animation = object->AddComponent<UIAnimation>();
    animation->SetAnimationCurve(std::move(curve), AnimationType::LocalScale, from, to);
    animation->enable = onEnable;
    return animation;
}

// --- Unlock panel ---------------------------------------------------------------------------------------

} // namespace

UnlockPlane* BuildUnlockPlane(engine::Transform* canvas)
{
    GameObject* root = Stretch("unlockPlane", canvas);
    auto* panel = root->AddComponent<UnlockPlane>();

    GameObject* plane = Stretch("plane", root->transform);
    plane->SetActive(false);
    AddImage(plane, nullptr, colour::DIM, true); // the play screen behind takes no presses
    panel->plane = plane;

    GameObject* card = Place("card", plane->transform, CENTRE, {0, 40}, {860, 1180});
    AddPanel(card, colour::WHITE, 60, true);
    AddScaleAnimation(card, PopCurve(), {0, 0, 0}, {1, 1, 1}, true);
    engine::Transform* c = card->transform;

    PlacedText("title", c, TOP, {0, -70}, {760, 90}, "New item on the way!", 56, colour::INK);
    GameObject* lockUI = Place("lockUI", c, TOP, {0, -170}, {120, 80});
    panel->lockUI = lockUI;

    GameObject* unlockUI = Place("unlockUI", c, CENTRE, {0, 200}, {440, 440});
    panel->unlockUI = unlockUI;
    engine::Transform* icon = unlockUI->transform;
    // Glow behind, the item dimmed, the item, and the veil over the part not yet reached.
    panel->liht = AddImage(Place("liht", icon, CENTRE, {0, 0}, {620, 620}), Glow(256), colour::GLOW);
    panel->liht->gameObject->SetActive(false);
    panel->unlockBgImage =
        AddImage(Place("unlockBgImage", icon, CENTRE, {0, 0}, {400, 400}), hudart::Star(400), colour::SHADE);
    panel->unlockImage =
        AddImage(Place("unlockImage", icon, CENTRE, {0, 0}, {400, 400}), hudart::Star(400), colour::WHITE);
    panel->unlockMaskImage =
        AddImage(Place("unlockMaskImage", icon, CENTRE, {0, 0}, {400, 400}), hudart::Flat(400, 400, 60), colour::VEIL);
    panel->unlockMaskImage->type = Image::Type::Filled;
    panel->unlockMaskImage->fillMethod = Image::FillMethod::Vertical;
    panel->unlockMaskImage->fillOrigin = 1; // the veil hangs from the top: the item fills up from below
    panel->unlockMaskImage->fillAmount = 1.0f;

    panel->nameText = PlacedText("nameText", c, CENTRE, {0, -80}, {760, 80}, "", 54, colour::INK);
    panel->progressText = PlacedText("progressText", c, CENTRE, {0, -170}, {500, 100}, "0%", 72, colour::PINK);

    panel->continueButton =
        MakeButton("continueButton", c, BOTTOM, {0, 70}, {560, 150}, colour::GREEN, "Continue", colour::WHITE, 56);
    panel->adButton = MakeButton("adButton", c, BOTTOM, {0, 190}, {620, 150}, colour::PINK, "Unlock now", colour::WHITE,
                                 54, hudart::AdBadge(80));
    panel->noThankButton =
        MakeButton("noThankButton", c, BOTTOM, {0, 45}, {460, 120}, colour::WHITE, "No, thanks", colour::MUTED, 46);
    for (Button* button : {panel->continueButton.Get(), panel->adButton.Get(), panel->noThankButton.Get()})
        button->gameObject->SetActive(false);

    OnClickOf(panel->adButton.Get(), panel, &UnlockPlane::AdButton);
    OnClickOf(panel->noThankButton.Get(), panel, &UnlockPlane::NoThankButton);
    // Continue leads on like declining does (once per showing).
    OnClickOf(panel->continueButton.Get(), panel, &UnlockPlane::NoThankButton);
    return panel;
}

namespace
{

// --- Shop -----------------------------------------------------------------------------------------------

constexpr float VIEW_WIDTH = 960; // the box viewport; one page is as wide
constexpr float VIEW_HEIGHT = 1040;

// One slot: own image = bg; child 0 the goods picture with its button, whose child 0 holds the level label
// and child 1 the money lock; then the selection frame and the advert badge. Entry and highlight animations.
struct SlotArt
{
    hudart::SpritePtr locked;   // the slot's background before its item is unlocked
    hudart::SpritePtr unlocked; // and after
    hudart::SpritePtr frame;    // selection frame
};

void BuildSlot(engine::Transform* page, int index, const SlotArt& art)
{
    GameObject* slot = engine::ui::CreateUIObject("item" + std::to_string(index), page);
    RectOf(slot)->SetSizeDelta({290, 470});
    auto* item = slot->AddComponent<Item>();
    AddImage(slot, art.locked, colour::WHITE);
    item->unlockBgSprite = art.unlocked;

    GameObject* goods = Place("goodsImage", slot->transform, CENTRE, {0, 30}, {220, 220});
    AddImage(goods, hudart::Circle(220), colour::SHADE, true)->preserveAspect = true;
    goods->AddComponent<Button>();
    GameObject* label = Stretch("levelLabel", goods->transform);
    PlacedText("text", label->transform, CENTRE, {0, -175}, {280, 110}, "", 36, colour::INK);
    GameObject* moneyLock = Place("moneyLock", goods->transform, CENTRE, {0, -170}, {90, 90});
    AddImage(moneyLock, hudart::Lock(90), colour::INK);
    moneyLock->SetActive(false);

    GameObject* frame = Place("selectedBgSprite", slot->transform, CENTRE, {0, 0}, {300, 480});
    AddImage(frame, art.frame, colour::PINK);
    frame->SetActive(false);
    item->selectedBgSprite = frame;
    GameObject* badge = Place("adImage", slot->transform, CENTRE, {0, -170}, {110, 110});
    AddImage(badge, hudart::AdBadge(110), colour::PINK);
    badge->SetActive(false);
    item->adImage = badge;

    AddScaleAnimation(slot, PopCurve(0.3f), {0, 0, 0}, {1, 1, 1}, false); // entry
    AddScaleAnimation(slot, engine::AnimationCurve{{0, 0, 0, 0}, {0.05f, 1, 0, 0}, {0.1f, 0, 0, 0}}, {1, 1, 1},
                      {1.12f, 1.12f, 1.12f}, false); // highlight blink
}

// A box of pages (the scroll content) with its page template, and its row of dots.
UIBox* BuildBox(const std::string& name, engine::Transform* viewport, engine::Transform* panel,
                const hudart::SpritePtr& dot, const hudart::SpritePtr& dotSelected, const SlotArt& slotArt)
{
    GameObject* content = Stretch(name, viewport);
    RectOf(content)->SetPivot({0, 0.5f});
    content->AddComponent<engine::HorizontalLayoutGroup>()->spacing = UIBox::PAGE_SPACING;
    auto* box = content->AddComponent<UIBox>();

    GameObject* page = engine::ui::CreateUIObject("zeroPage", content->transform);
    RectOf(page)->SetSizeDelta({VIEW_WIDTH, VIEW_HEIGHT});
    page->AddComponent<Page>();
    auto* grid = page->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {290, 470};
    grid->spacing = {25, 30};
    grid->constraintCount = 3;
    grid->padding.left = 20;
    grid->padding.top = 35;
    for (int i = 0; i < 6; i++)
        BuildSlot(page->transform, i, slotArt);
    page->SetActive(false);
    box->zeroPage = page;

    GameObject* signs = Place(name + "Sign", panel, CENTRE, {0, -540}, {700, 50});
    auto* row = signs->AddComponent<engine::HorizontalLayoutGroup>();
    row->spacing = 26;
    row->childAlignment = TextAnchor::MiddleCenter;
    auto* sign = signs->AddComponent<PageSign>();
    sign->bgSprite = dot;
    sign->seletctedSprite = dotSelected;
    GameObject* first = engine::ui::CreateUIObject("dot", signs->transform);
    RectOf(first)->SetSizeDelta({40, 40});
    AddImage(first, dotSelected, colour::WHITE, true);
    first->AddComponent<Button>();
    box->pageSign = sign;
    return box;
}

// A tab button whose picture is swapped by the radio group.
Button* BuildTab(const std::string& name, engine::Transform* parent, float x, const std::string& label,
                 const hudart::SpritePtr& normal, const hudart::SpritePtr& pressed)
{
    GameObject* tab = Place(name, parent, CENTRE, {x, 0}, {420, 120});
    AddImage(tab, normal, colour::WHITE, true);
    auto* button = tab->AddComponent<Button>();
    button->transition = Button::Transition::None;
    auto* look = tab->AddComponent<ButtonClickChangeImage>();
    look->initialImageSprite = normal;
    look->clickImageSprite = pressed;
    PlacedText("label", tab->transform, CENTRE, {0, 4}, {400, 100}, label, 50, colour::INK);
    return button;
}

} // namespace

ShopPanel* BuildShopPanel(engine::Transform* canvas)
{
    GameObject* root = Stretch("shopPanel", canvas);
    auto* shop = root->AddComponent<ShopPanel>();
    GameObject* panel = Stretch("panel", root->transform);
    AddImage(panel, nullptr, colour::SHOP_BG, true);
    shop->panel = panel;
    engine::Transform* p = panel->transform;

    PlacedText("title", p, TOP, {0, -80}, {600, 110}, "Shop", 72, colour::INK);
    Button* back = MakeButton("backButton", p, TOP_LEFT, {40, -60}, {150, 120}, colour::WHITE, "", colour::INK, 48,
                              hudart::Arrow(80, false));
    OnClickOf(back, shop, &ShopPanel::RetruenButtonClick);

    GameObject* moneyBox = Place("moneyBox", p, TOP_RIGHT, {-40, -60}, {320, 120});
    AddPanel(moneyBox, colour::WHITE, 60);
    AddImage(Place("coin", moneyBox->transform, CENTRE, {-100, 4}, {80, 80}), hudart::Coin(80), colour::WHITE);
    shop->moneyText = PlacedText("moneyText", moneyBox->transform, CENTRE, {40, 4}, {200, 100}, "0", 52, colour::INK);

    const hudart::SpritePtr tabShape = hudart::Panel(420, 120, 60);
    const hudart::SpritePtr tabPressed = Tinted(tabShape, colour::PINK);
    GameObject* tabs = Place("buttonSwitch", p, TOP, {0, -250}, {900, 130});
    Button* penTab = BuildTab("penTab", tabs->transform, -225, "Pens", tabShape, tabPressed);
    Button* nailTab = BuildTab("nailTab", tabs->transform, 225, "Nails", tabShape, tabPressed);
    auto* radio = tabs->AddComponent<ButtonSwitch>();
    radio->buttons = {penTab, nailTab};
    shop->buttonSwitch = radio;
    engine::Ref<ShopPanel> shopRef(shop);
    penTab->onClick.AddListener(
        [shopRef]
        {
            if (shopRef) shopRef->ShowBox(0);
        });
    nailTab->onClick.AddListener(
        [shopRef]
        {
            if (shopRef) shopRef->ShowBox(1);
        });
    // The shop opens on the pens; the radio group swaps the pictures from the first press on.
    if (auto* image = penTab->gameObject->GetComponent<Image>()) image->sprite = tabPressed;

    GameObject* viewport = Place("boxMask", p, CENTRE, {0, 20}, {VIEW_WIDTH, VIEW_HEIGHT});
    AddPanel(viewport, colour::WHITE, 48, true);
    viewport->AddComponent<engine::RectMask2D>();
    auto* scroll = viewport->AddComponent<engine::ScrollRect>();
    scroll->horizontal = true;
    scroll->vertical = false;
    scroll->movementType = engine::ScrollRect::MovementType::Clamped;
    scroll->inertia = false; // pages snap under the box's own control
    auto* boxMask = viewport->AddComponent<BoxMask>();
    boxMask->scrollRect = scroll;
    engine::Ref<BoxMask> maskRef(boxMask);
    scroll->onValueChanged.AddListener(
        [maskRef](Vector2 position)
        {
            if (maskRef) maskRef->ScrollRect(position);
        });
    shop->boxMask = boxMask;

    const hudart::SpritePtr dot = Tinted(hudart::Circle(40), colour::LOCKED);
    const hudart::SpritePtr dotSelected = Tinted(hudart::Circle(40), colour::PINK);
    SlotArt slotArt;
    slotArt.unlocked = hudart::Panel(290, 470, 36);
    slotArt.locked = Tinted(slotArt.unlocked, colour::LOCKED);
    slotArt.frame = Outline(300, 480, 40, 10);
    BuildBox("penBox", viewport->transform, p, dot, dotSelected, slotArt);
    UIBox* nails = BuildBox("nailBox", viewport->transform, p, dot, dotSelected, slotArt);
    nails->HideBox(); // the shop opens on the pens

    shop->haveMoenySprite = hudart::Coin(80);
    shop->noMoneySprite = Tinted(hudart::Coin(80), Color{0.55f, 0.55f, 0.6f, 0.9f});
    Button* buy = MakeButton("unlockButton", p, BOTTOM, {-250, 190}, {440, 150}, colour::PINK, "", colour::WHITE, 56);
    AddImage(Place("look", buy->transform, CENTRE, {-90, 4}, {84, 84}), shop->haveMoenySprite, colour::WHITE);
    shop->costMoney = PlacedText("costMoney", buy->transform, CENTRE, {50, 4}, {240, 110}, "0", 56, colour::WHITE);
    shop->unlockButton = buy;
    OnClickOf(buy, shop, &ShopPanel::UnlockItem);

    Button* grant = MakeButton("getMoneyAdButton", p, BOTTOM, {250, 190}, {440, 150}, colour::GREEN, "", colour::WHITE,
                               56, nullptr);
    AddImage(Place("badge", grant->transform, CENTRE, {-100, 4}, {84, 84}), hudart::AdBadge(84), colour::WHITE);
    shop->rewardMoney =
        PlacedText("rewardMoney", grant->transform, CENTRE, {50, 4}, {240, 110}, "0", 56, colour::WHITE);
    shop->getMoneyAdButton = grant;
    OnClickOf(grant, shop, &ShopPanel::GetMoneyButton);

    GameObject* mask = Stretch("mask", p); // last: over everything of the shop while an unlock plays
    shop->mask = AddImage(mask, nullptr, colour::INVISIBLE, true);
    mask->SetActive(false);

    panel->SetActive(false);
    return shop;
}

namespace
{

// The model viewer: a turntable away from the table (its own camera would show layer 8 only).
void BuildExhibition()
{
    GameObject* viewer = GameObject::Create("exhibitionManager");
    auto* manager = viewer->AddComponent<ExhibitionManager>();
    GameObject* turntable = GameObject::Create("exhibition", viewer->transform);
    manager->exhibition = turntable->transform;
}

} // namespace

// --- Build ----------------------------------------------------------------------------------------------

void BuildServices(engine::Scene&)
{
    // Awakes wait for the end of the scene's build, so the level controller's first store load (which
    // runs the configuration's unlock hook) comes after this.
    UnlockManager::Connect();

    GameObject* ads = GameObject::Create("AdsManager");
    ads->AddComponent<AdsManager>()->aimInterstitialAdTime = 15.0f;
    BuildExhibition();

    Later(
        []
        {
            GameObject* canvas = GameObject::FindIncludingInactive("Canvas");
            if (!canvas)
            {
                engine::Log::Error("services", "no \"Canvas\": the unlock panel and the shop are not built");
                return;
            }
            UnlockPlane* unlock = GameObject::FindObjectOfType<UnlockPlane>(true);
            if (!unlock) unlock = BuildUnlockPlane(canvas->transform);
            ShopPanel* shop = GameObject::FindObjectOfType<ShopPanel>(true);
            if (!shop) shop = BuildShopPanel(canvas->transform);
            shop->exhibitionManager = GameObject::FindObjectOfType<ExhibitionManager>(true);

            // Under the toast, so a toast stays readable over either panel.
            if (engine::Transform* toast = canvas->transform->Find("Toast"))
            {
                for (engine::Component* panel :
                     {static_cast<engine::Component*>(unlock), static_cast<engine::Component*>(shop)})
                    if (panel && panel->transform->parent() == canvas->transform)
                        panel->transform->SetSiblingIndex(toast->GetSiblingIndex());
            }

            if (PlayUI* hud = GameObject::FindObjectOfType<PlayUI>(true))
            {
                if (!hud->unlockPlane) hud->unlockPlane = unlock;
                if (!hud->shopPanel) hud->shopPanel = shop;
            }
        });
}

} // namespace salon::scenes
