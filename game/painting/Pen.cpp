// The pen: probe, the three painted surfaces, dip registration and the running blend, the dip animation and
// the cadence of sounds and vibrations.
//
//   --- Links ---          the level controller, HUD and pots, found without creating them
//   --- Creation ---       ChangePen, InitPen
//   --- Painting ---       Draw, the canvas, nail and hand steps
//   --- Colour ---         registration, CalculatePaperColor, dips
//   --- Animation ---      PenDyeAnimation, PenDarwAnimation and its cooldowns, SelectColor
#include "game/painting/Pen.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Models.h"
#include "engine/Random.h"
#include "engine/Settings.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/kits/Haptics.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/PixelWrites.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/core/G.h"
#include "game/effects/AudioManager.h"
#include "game/flow/GameManager.h"
#include "game/painting/Dye.h"
#include "game/painting/DyeManager.h"
#include "game/painting/Paper.h"
#include "game/painting/Player.h"
#include "game/ui/PlayUI.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

namespace salon
{

namespace
{

const std::string UNLOCK_PEN = "unlock_pen"; // stored id of the chosen pen, 1 by default

// The stamps last sampled and the art they came from: every level's pen samples the same pictures at the same
// size, so a pen whose art matches byte for byte takes the stamps as they are.
struct SampledStamps
{
    // Holds a copy of the size and bytes, not a reference to the texture, so the comparison still
    // works after the pen and scene that supplied the art are gone.
    struct Art
    {
        int width = 0, height = 0;
        std::vector<uint8_t> bytes;
        bool Is(const engine::Texture& t) const
        {
            // The size is compared as well as the bytes, because 64 x 16 and 32 x 32 textures of
            // one format hold equally many bytes, yet the sampling would read them in different
            // rows.
            const std::span<const uint8_t> now = t.data();
            return width == t.width() && height == t.height() &&
                   std::equal(now.begin(), now.end(), bytes.begin(), bytes.end());
        }
    };
    // The stamp size is part of the key: the same art sampled at another size gives different
    // stamps.
    int penWidth = 0, penHeight = 0;
    std::vector<Art> art; // each stamp's mask, then its normals
    std::vector<PenStamp> stamps;

    static Art Of(const engine::Texture& t)
    {
        const std::span<const uint8_t> bytes = t.data();
        return {t.width(), t.height(), std::vector<uint8_t>(bytes.begin(), bytes.end())};
    }
};
// Lives as long as the program and is shared by every Pen. SampleStamps is the only method that
// reads or replaces it.
SampledStamps sampledStamps;

// --- Links ---------------------------------------------------------------------------------------------

PlayUI* Hud(GameManager* gm)
{
    return gm ? gm->playUI.Get() : nullptr;
}

GameType TypeOf(GameManager* gm)
{
    return gm ? gm->gameType : GameType::Normal;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool value)
{
    if (object) object->SetActive(value);
}

} // namespace

// --- Creation ------------------------------------------------------------------------------------------

GameManager* Pen::Flow()
{
    // Only a successful search is cached. While there is no controller, every call searches again
    // and returns null, so callers must handle null.
    if (!flow) flow = engine::GameObject::FindObjectOfType<GameManager>(true);
    return flow.Get();
}

DyeManager* Pen::Pots()
{
    if (!pots) pots = engine::GameObject::FindObjectOfType<DyeManager>(true);
    return pots.Get();
}

void Pen::Awake()
{
    // Draw refreshes only the origin on each step. The downward direction set here holds until the
    // nail phase replaces the whole ray.
    ray = engine::Ray(transform->position(), -engine::Vec3::up);
    mask = G::Layer::PAPER;
    if (transform->childCount() > 0)
        penParent = transform->GetChild(0);
    else
        engine::Log::Error("pen", "{} has no child to hold the pen model", gameObject->name);
    // Needs penParent from the lines above, since the model is instantiated under it.
    ChangePen();
    InitPen();
}

// If the flags stayed true after their sequences were stopped, PenDarwAnimation would take the
// cooldowns as still running and never start another sound or vibration.
void Pen::OnDisable()
{
    // A deactivation stops the cooldown sequences before they clear their flags.
    openPenAudio = false;
    openPenHaptics = false;
}

void Pen::ChangePen()
{
    // Both references are cleared before the load, so a failed load leaves null, which
    // PenDarwAnimation checks, and not a reference to the destroyed model.
    if (penModel) engine::GameObject::Destroy(penModel->gameObject);
    penModel = nullptr;
    animator = nullptr;

    const int id = engine::Settings::GetInt(UNLOCK_PEN, 1);
    engine::GameObject* model = nullptr;
    auto found = G::dc.gd.penToolsDict.find(id);
    if (found != G::dc.gd.penToolsDict.end() && found->second && penParent)
        if (engine::GameObject* original = engine::Models::Load("Model/" + found->second->mashName))
            model = engine::GameObject::Instantiate(original, penParent.Get());
    if (!model)
    {
        // The pen still paints; only its model and drawing animation are missing.
        engine::Log::Error("pen", "没有笔");
        return;
    }
    model->SetActive(true);
    penModel = model->transform;
    animator = model->GetComponentInChildren<engine::Animator>(true);
}

// The stamps must be empty before sampling, because SampleStampsAfresh appends to the list and
// SampleStamps compares its length with the number of pens.
void Pen::InitPen()
{
    drawColorList.clear();
    stamps.clear();
    // The painting steps overwrite these two with the size of the stamp they use, so they are set
    // back to the canvas stamp size before sampling.
    penWidth = withd;
    penHeight = height;
    // White is only a starting value. The first registered dip enters the mean with weight 1 and
    // replaces it completely.
    blendColor = dyePenColor = curPenColor = engine::Color::white();

    // These checks guard SampleStampsAfresh, which divides by penWidth and dereferences pens[0]
    // without testing either.
    if (penWidth <= 0 || penHeight <= 0)
        engine::Log::Error("pen", "stamp size {} x {} paints nothing", penWidth, penHeight);
    else if (pens.empty() || !pens[0])
        engine::Log::Error("pen", "{} has no canvas stamp", gameObject->name);
    else
        SampleStamps();

    // An empty vector marks a missing stamp. DrawNail and DrawHand test for it before they index
    // the pixels.
    nailPenColor = nailPen ? nailPen->GetPixels() : std::vector<engine::Color>{};
    if (penMaterial) penMaterial->SetColor("_BaseColor", engine::Color::black());
    nailMaskColor = nailMask ? nailMask->GetPixels() : std::vector<engine::Color>{};
    // Each pixel counted here adds one to the denominator of NailShare. With no mask the count
    // gains nothing, and the share functions treat a zero count as nothing painted.
    for (const engine::Color& c : nailMaskColor)
        if (c.r > 0.5f) nailDrawColorCount++;
    if (hand)
    {
        hand->Fill(engine::Color(1, 1, 1, 0));
        hand->Apply();
    }
}

void Pen::SampleStamps()
{
    SampledStamps& last = sampledStamps;
    // The art list holds two entries per stamp, mask at 2j and normals at 2j + 1, so three stamps
    // need six entries. The check on penNormals keeps the indexing in the loop below within range.
    bool same = last.penWidth == penWidth && last.penHeight == penHeight && last.art.size() == 2 * pens.size() &&
                penNormals.size() >= pens.size();
    // The loop stops at the first mismatch, so the byte comparisons go through all the art only
    // when it really matches.
    for (size_t j = 0; same && j < pens.size(); j++)
        same = pens[j] && penNormals[j] && last.art[2 * j].Is(*pens[j]) && last.art[2 * j + 1].Is(*penNormals[j]);
    if (same)
    {
        stamps = last.stamps;
        return;
    }
    SampleStampsAfresh();
    // Kept only when every stamp was sampled: a failed sampling is logged again by the next pen.
    if (stamps.size() != pens.size()) return;
    last.penWidth = penWidth;
    last.penHeight = penHeight;
    // The pointers below can be dereferenced without a test: a full stamp count means
    // SampleStampsAfresh found both a mask and normals for every index.
    last.art.clear();
    for (size_t j = 0; j < pens.size(); j++)
    {
        last.art.push_back(SampledStamps::Of(*pens[j]));
        last.art.push_back(SampledStamps::Of(*penNormals[j]));
    }
    last.stamps = stamps;
}

void Pen::SampleStampsAfresh()
{
    // One scale, taken from the first mask's width, serves both axes and every stamp. A mask 256
    // wide with penWidth 128 gives 2, so stamp pixel (3, 5) reads texel (6, 10). The casts keep
    // the fraction: 200 / 128 is 1.5625, where integer division would give 1.
    const float s = static_cast<float>(pens[0]->width()) / static_cast<float>(penWidth);
    const size_t size = static_cast<size_t>(penWidth) * static_cast<size_t>(penHeight);
    // The buffers are shared by all stamps, because the loops below write every element again
    // before a stamp is built from them.
    std::vector<engine::Color> colors(size), normals(size);
    for (size_t j = 0; j < pens.size(); j++)
    {
        const std::shared_ptr<engine::Texture>& stamp = pens[j];
        // A normals list shorter than the mask list yields null here, which the next check
        // reports, instead of an index past its end.
        const std::shared_ptr<engine::Texture> normal = j < penNormals.size() ? penNormals[j] : nullptr;
        if (!stamp || !normal)
        {
            engine::Log::Error("pen", "stamp {} has no {} texture", j, stamp ? "normal" : "mask");
            return;
        }
        const std::vector<engine::Color> stampPixels = stamp->GetPixels();
        const std::vector<engine::Color> normalPixels = normal->GetPixels();
        for (int i = 0; i < penWidth; i++)
            for (int k = 0; k < penHeight; k++)
            {
                // The cast truncates, so each stamp pixel takes one texel unfiltered. At scale
                // 1.5, columns 0, 1, 2 and 3 read texels 0, 1, 3 and 4.
                const int sx = static_cast<int>(s * static_cast<float>(i));
                const int sy = static_cast<int>(s * static_cast<float>(k));
                const size_t element = static_cast<size_t>(i) + static_cast<size_t>(k) * static_cast<size_t>(penWidth);
                // Fails when a later texture is too small for the first one's scale. At scale 2,
                // column 64 asks for texel 128, which a texture 128 wide does not have.
                const bool inStamp = sx < stamp->width() && sy < stamp->height();
                const bool inNormal = sx < normal->width() && sy < normal->height();
                if (!inStamp || !inNormal)
                {
                    // A stamp smaller than the first one: the sampled stamps so far stay usable.
                    engine::Log::Error("pen", "{}_{}", sx, sy);
                    engine::Log::Error("pen", "{}_{}_{}", element, size, j);
                    engine::Log::Error("pen", "{}_{}", stampPixels.size(), inStamp ? "normal" : "mask");
                    return;
                }
                colors[element] = stampPixels[static_cast<size_t>(sx) + static_cast<size_t>(sy) * stamp->width()];
                normals[element] = normalPixels[static_cast<size_t>(sx) + static_cast<size_t>(sy) * normal->width()];
            }
        stamps.push_back(PenStamp::From(colors, normals, penWidth, penHeight));
    }
}

// --- Painting ------------------------------------------------------------------------------------------

void Pen::Draw()
{
    GameManager* gm = Flow();
    // Starting above the tip lets the probe find a surface the tip touches or has sunk into
    // slightly. The probe length counts from this raised point, so it reaches 9.9 units below the
    // tip.
    ray.origin = transform->position() + engine::Vec3::up * PROBE_HEIGHT;
    if (gm && gm->gp == GamePhase::DrawNail)
        if (engine::Camera* camera = engine::Camera::main())
        {
            // The nail view looks down at a slant: a probe along the camera's forward from above the tip lands
            // a finger's width beyond it on screen. Along the line of sight through the tip, the paint lands
            // where the player sees the tip.
            const engine::Vector3 tip = transform->position();
            engine::Vector3 sight = tip - camera->transform->position();
            // Normalizing a zero-length vector would give NaN, so a tip that coincides with the
            // camera falls back to the camera's forward.
            sight = glm::length(sight) > 1e-6f ? glm::normalize(sight) : camera->transform->forward();
            ray = engine::Ray(tip - sight * PROBE_HEIGHT, sight);
        }

    engine::RaycastHit probe;
    // Raycast takes a bit set of layers while mask holds a layer index, hence the shift: index 9
    // becomes 512. A miss ends the drawing animation and leaves the previous hit in place.
    if (!engine::Physics::Raycast(ray, probe, PROBE_DISTANCE, 1 << mask) || !probe.gameObject)
    {
        PenDarwAnimation(false);
        return;
    }
    hit = probe;
    // The tag chooses the surface. An object on the probed layer with none of the three tags is
    // not painted, and the drawing animation stays as it was.
    const engine::GameObject* target = probe.gameObject.Get();
    if (target->CompareTag(G::Tag::PAPER))
        DrawPaper(probe);
    else if (target->CompareTag(G::Tag::NAIL))
        DrawNail(probe);
    else if (target->CompareTag(G::Tag::HAND))
        DrawHand(probe);
}

void Pen::DrawPaper(const engine::RaycastHit& paperHit)
{
    // The animation, sound and vibration run before the colour check, so a pen without colour
    // still moves over the canvas. On the nail and the hand they start only once a colour is held.
    PenDarwAnimation(true);
    if (!isDye) return;

    GameManager* gm = Flow();
    // Only the first registration has to be blended here. For a later dip RegisterDip has already
    // updated the mean.
    if (RegisterDip() == Registration::First)
    {
        CalculatePaperColor(dyePenColor);
        if (PlayUI* ui = Hud(gm))
        {
            ui->SetNextStepButton(true);
            ui->SetResultDrawButton(true);
            ui->SetTipsButton(true);
            // The tap hint has done its job once the first stroke lands.
            SetActive(ui->tap, false);
        }
    }

    Paper* paper = paperHit.gameObject ? paperHit.gameObject->GetComponentInParent<Paper>() : nullptr;
    if (!paper)
    {
        engine::Log::Info("pen", "空");
        return;
    }
    if (!paper->curTextrue || stamps.empty())
    {
        engine::Log::Error("pen", "{}: nothing to paint with ({})", paper->gameObject->name,
                           paper->curTextrue ? "no stamps" : "no canvas texture");
        return;
    }
    // Texture coordinates become base texture pixels: 0.5 on a sheet 1024 wide gives 512. The
    // position stays fractional.
    pixelUV = engine::Vector2(paperHit.textureCoord.x * static_cast<float>(paper->width),
                              paperHit.textureCoord.y * static_cast<float>(paper->height));

    // Successive steps cycle through the stamps, which varies the brush mark: with three stamps
    // the order is 0, 1, 2, 0.
    const PenStamp& stamp = stamps[static_cast<size_t>(penIndex) % stamps.size()];
    penWidth = stamp.width();
    penHeight = stamp.height();
    // Wraps by hand because overflowing a signed int is undefined, and a negative index would turn
    // into a huge value in the size_t cast above.
    penIndex = penIndex == INT_MAX ? 0 : penIndex + 1;

    // The fade advances only in steps that reach this point, so lifting the pen pauses it. With
    // 0.4 seconds left the Lerp factor is 0.6: 40 percent dip colour and 60 percent blend.
    penChnageColorTime -= engine::Time::deltaTime;
    curPenColor = engine::Color::Lerp(dyePenColor, blendColor, 1.0f - penChnageColorTime);

    stamp.Paint(*paper->curTextrue, paper->normalTexture.get(), paper->width, paper->height, pixelUV, curPenColor);
    // One upload after the whole stamp makes its pixels visible together. The normal map is
    // optional and is uploaded only when present.
    paper->curTextrue->Apply();
    if (paper->normalTexture) paper->normalTexture->Apply();
}

template <class Paint> void Pen::StampNailPen(const engine::RaycastHit& surfaceHit, int low, int high, Paint&& paint)
{
    const int nailW = nail->width(), nailH = nail->height();
    pixelUV = engine::Vector2(surfaceHit.textureCoord.x * static_cast<float>(nailW),
                              surfaceHit.textureCoord.y * static_cast<float>(nailH));
    penWidth = nailPen->width();
    penHeight = nailPen->height();
    // Unlike the canvas there is no fade here: the nail and hand steps switch to the blend at
    // once.
    curPenColor = blendColor;

    // Centres the stamp on the hit: at pixel 100 a stamp 32 wide starts at 84 and covers columns
    // 84 to 115.
    const float left = pixelUV.x - static_cast<float>(penWidth) * 0.5f;
    const float bottom = pixelUV.y - static_cast<float>(penHeight) * 0.5f;
    // Comparisons with NaN are all false, so the bounds check below would let it through to the
    // int cast, where the result is undefined.
    if (!std::isfinite(left) || !std::isfinite(bottom)) return;
    for (int i = 0; i < penWidth; i++)
        for (int k = 0; k < penHeight; k++)
        {
            const size_t element = static_cast<size_t>(i) + static_cast<size_t>(k) * static_cast<size_t>(penWidth);
            if (nailPenColor[element].r < 0.5f) continue;
            // With a nail 512 wide, the nail step (2, 2) accepts x from 2 up to but not including
            // 510, and the hand step (11, 10) from 11 up to but not including 502.
            const float x = left + static_cast<float>(i), y = bottom + static_cast<float>(k);
            // The bounds check also keeps the truncation below in int range.
            if (x < static_cast<float>(low) || y < static_cast<float>(low) || x >= static_cast<float>(nailW - high) ||
                y >= static_cast<float>(nailH - high))
                continue;
            paint(static_cast<int>(x), static_cast<int>(y));
        }
}

void Pen::DrawNail(const engine::RaycastHit& nailHit)
{
    GameManager* gm = Flow();
    const GameType type = TypeOf(gm);
    PlayUI* ui = Hud(gm);
    // Comes before the colour check, so in these two level types the button appears as soon as the
    // pen reaches the nail, even without a colour.
    if ((type == GameType::Game1 || type == GameType::Game4) && ui) ui->SetDrawNailNextStepButton(true);
    if (!isDye) return;

    if (RegisterDip() == Registration::First)
    {
        // In other level types a first registration on the nail leaves blendColor as it was, for
        // instance the mix that SetPenMaterialColor loaded.
        if (type == GameType::Game3)
        {
            CalculatePaperColor(dyePenColor);
            FirstGame3Painting(ui);
        }
        if (ui)
        {
            ui->SetResultDrawButton(true);
            ui->SetTipsButton(true);
        }
    }
    PenDarwAnimation(true);
    if (!nail || nailPenColor.empty()) return;

    const int nailW = nail->width();
    // Byte-wise: the pen's colour is the same for every pixel, and the texture is only taken for writing once
    // a pixel changes.
    engine::PixelWrites writes(*nail);
    // The two-pixel border is never painted.
    StampNailPen(nailHit, NAIL_BORDER, NAIL_BORDER,
                 [&](int px, int py)
                 {
                     const engine::Color old = writes.Read(px, py);
                     // Going over a pixel again in nearly its own colour is ignored, so holding
                     // the pen still does not raise the count. From white to (0.98, 0.99, 1) the
                     // sum is 0.03, which is below the limit. A clearly different colour counts
                     // the pixel again.
                     const float change = std::abs(old.r - curPenColor.r) + std::abs(old.g - curPenColor.g) +
                                          std::abs(old.b - curPenColor.b);
                     if (change < NAIL_CHANGE_MIN) return;
                     const size_t maskElement =
                         static_cast<size_t>(px) + static_cast<size_t>(py) * static_cast<size_t>(nailW);
                     // The size test covers a missing mask, whose vector is empty: the pixel is
                     // then painted but not counted.
                     if (maskElement < nailMaskColor.size() && nailMaskColor[maskElement].r > 0.5f &&
                         nailDrawColorIndex < INT_MAX)
                         nailDrawColorIndex++;
                     writes.Write(px, py, curPenColor);
                 });
    // The pending writes are finished before Apply uploads the texture.
    writes.Finish();
    nail->Apply();
    if (ui && (type == GameType::Game1 || type == GameType::Game4)) ui->SetNailCoverage(NailShare(), NAIL_RIGHT_SHARE);
}

void Pen::DrawHand(const engine::RaycastHit& handHit)
{
    if (!isDye) return;
    GameManager* gm = Flow();
    PlayUI* ui = Hud(gm);
    if (RegisterDip() == Registration::First)
    {
        // A first registration on the hand counts like any other: the blend takes the dip, and a Game3
        // level gets its next-step button whichever surface was painted first.
        CalculatePaperColor(dyePenColor);
        if (TypeOf(gm) == GameType::Game3) FirstGame3Painting(ui);
        if (ui) ui->SetResultDrawButton(true);
    }
    PenDarwAnimation(true);
    // The nail is required although the hand is painted, because StampNailPen converts the hit
    // with the nail's size.
    if (!hand || !nail || !nailPen || nailPenColor.empty()) return;

    // Paint on the skin is opaque over the clear bare texels, so white paint shows where it went.
    engine::Color paint = curPenColor;
    paint.a = 1;
    engine::PixelWrites writes(*hand);
    StampNailPen(handHit, HAND_BORDER_LOW, HAND_BORDER_HIGH, [&](int px, int py) { writes.Write(px, py, paint); });
    writes.Finish();
    hand->Apply();
}

// --- Colour --------------------------------------------------------------------------------------------

Pen::Registration Pen::RegisterDip()
{
    // The first dip is added to the list but not blended, because what follows depends on the
    // surface and the level type. Every caller handles First itself.
    if (firstDraw)
    {
        drawColorList.push_back(dyePenColor);
        isDraw = true;
        firstDraw = false;
        return Registration::First;
    }
    // isDraw stays true until PenDye clears it, so the many steps painted with one dip add a
    // single entry.
    if (isDraw) return Registration::None;
    isDraw = true;
    // The entry must be added before the blend is computed, because CalculatePaperColor uses the
    // list's length as the divisor.
    drawColorList.push_back(dyePenColor);
    CalculatePaperColor(dyePenColor);
    return Registration::Later;
}

void Pen::FirstGame3Painting(PlayUI* ui)
{
    if (!ui) return;
    ui->SetNextStepButton(true);
    SetActive(ui->tap, false);
}

void Pen::CalculatePaperColor(engine::Color color)
{
    const size_t n = drawColorList.size();
    // Moving the mean 1/n of the way to the new colour gives the same result as averaging all n
    // dips. Red values 1, 0, 0 give 1, then 0.5, then 0.333. With an empty list the colour
    // replaces the blend.
    blendColor = engine::Color::Lerp(blendColor, color, n > 0 ? 1.0f / static_cast<float>(n) : 1.0f);

    DyeManager* row = Pots();
    const float p = row ? row->CalculateColorProgress(blendColor) : 0.0f;
    GameManager* gm = Flow();
    // The order of the cases below matters. A pot already full before this dip, or one that needs
    // none, makes the customer sad whatever the progress. Progress above 99 gives the strongest
    // reaction, and only then is the progress compared with that of the previous registration.
    if (gm && gm->gameType == GameType::Game3)
    {
        bool wasFull = false;
        Dye* matched = nullptr;
        if (row)
            for (const engine::Ref<Dye>& dye : row->dyes)
            {
                if (!dye || dye->color != color) continue;
                // Tested before AddCount, so the dip that fills the pot is not judged as one too
                // many. With a need of 2, a count of 2 found here means this dip exceeds it.
                if (dye->count == dye->needCount) wasFull = true;
                dye->AddCount();
                matched = dye.Get();
            }
        // A colour no pot has (not reachable in play) is judged by the progress alone.
        if (matched && wasFull)
            gm->CharacterSadAnimation();
        else if (matched && matched->needCount == 0)
            gm->CharacterSadAnimation();
        else if (matched && p < 99 && matched->count <= matched->needCount)
            gm->CharacterHappyAnimation();
        else if (p > 99)
            gm->CharacterVaryHappyAnimation();
        else if (scale > p)
            gm->CharacterSadAnimation();
        else if (scale < p)
            gm->CharacterHappyAnimation();
    }
    // Stored last, because the comparisons above need the progress of the previous registration.
    scale = p;
}

void Pen::PenDye(Dye* dye)
{
    if (!dye) return;
    isDye = true;
    // Opens a new registration, which happens only when this colour is painted. A dip replaced by
    // another before any stroke never enters the mean.
    isDraw = false;
    dyePenColor = curPenColor = dye->color;
    penChnageColorTime = FADE_AFTER_DYE;
    if (penMaterial) penMaterial->SetColor("_BaseColor", dye->color);

    GameManager* gm = Flow();
    Player* player = gm && gm->player ? gm->player.Get() : GetComponentInParent<Player>();
    // This sequence is started on the player, while the dip animation below is started on the pen.
    if (player) player->StartCoroutine(player->PenDye(dye, DYE_WAIT));
    StartCoroutine(PenDyeAnimation(dye->transform));

    // The pointing hand of the first levels gives way to the tap hint at the first dip.
    if (PlayUI* ui = Hud(gm); ui && gm->curLevel <= 3)
    {
        // Read before the hand is hidden below. The tap hint appears only if the hand was still
        // showing and nothing has been painted yet.
        const bool handShown = ui->handImage && ui->handImage->gameObject->activeSelf();
        if (firstDraw && handShown) SetActive(ui->tap, true);
        if (ui->handImage) ui->handImage->gameObject->SetActive(false);
    }
    engine::kits::Haptics::Vibrate();
}

void Pen::PenDye(engine::Transform* tf)
{
    if (tf) StartCoroutine(PenDyeAnimation(tf));
}

void Pen::SetPenMaterialColor(engine::Color color)
{
    if (penMaterial) penMaterial->SetColor("_BaseColor", color);
    // With both colours equal, the canvas fade between them has no visible effect. The list of
    // dips and the registration flags are left alone.
    blendColor = dyePenColor = color;
    isDye = true;
}

float Pen::NailShare() const
{
    if (nailDrawColorCount <= 0) return 0.0f;
    return static_cast<float>(nailDrawColorIndex) / static_cast<float>(nailDrawColorCount);
}

bool Pen::DrawNailRight() const
{
    if (nailDrawColorCount <= 0) return false;
    // The comparison is strict: 900 of 1000 counted changes is not enough, 901 is.
    return static_cast<float>(nailDrawColorIndex) / static_cast<float>(nailDrawColorCount) > NAIL_RIGHT_SHARE;
}

// --- Animation -----------------------------------------------------------------------------------------

namespace
{

engine::Vector3 Above(const engine::Transform& tf)
{
    // Lifts along the up axis of the target's parent, so the pen leaves a tilted row at a right
    // angle to it. A target without a parent uses world up.
    const engine::Vector3 up = tf.parent() ? tf.parent()->up() : engine::Vec3::up;
    return tf.position() + up * Pen::PROBE_HEIGHT;
}

} // namespace

engine::Sequence Pen::PenDyeAnimation(engine::Ref<engine::Transform> tf)
{
    // The target and the holder can be destroyed during a wait, so they are tested again before
    // each later move. The waits themselves always run, which keeps the timing the same.
    if (penParent && tf)
    {
        engine::Transform* holder = penParent.Get();
        const engine::Vector3 homeEuler = holder->localEulerAngles();
        engine::Tweens::Move(holder, Above(*tf), 0.1f);
        engine::Tweens::Rotate(holder, tf->eulerAngles(), 0.1f);
        co_await engine::Wait(0.1f);
        if (tf && penParent) engine::Tweens::Move(holder, tf->position(), 0.101f);
        co_await engine::Wait(0.101f);
        if (tf && penParent) engine::Tweens::Move(holder, Above(*tf), 0.1f);
        co_await engine::Wait(0.101f);
        if (tf && penParent) engine::Tweens::Move(holder, tf->position(), 0.1f);
        co_await engine::Wait(0.1f);
        if (tf && penParent) engine::Tweens::Move(holder, Above(*tf), 0.1f);
        co_await engine::Wait(0.1f);
        // Returning home needs only the holder, so the pen comes back even if the target has
        // vanished. Local zero is its rest position.
        if (penParent)
        {
            engine::Tweens::LocalMove(holder, engine::Vector3(0, 0, 0), 0.1f);
            engine::Tweens::LocalRotate(holder, homeEuler, 0.1f);
        }
        // Shorter than the 0.1 second return, so the player can draw again about 0.02 seconds
        // before the pen is fully home.
        co_await engine::Wait(0.08f);
    }
    // Outside the block above, so a dip with no holder or target still gives the player back the
    // ability to draw.
    GameManager* gm = Flow();
    Player* player = gm && gm->player ? gm->player.Get() : GetComponentInParent<Player>();
    if (player)
    {
        player->isCanDraw = true;
        player->isDeyEnd = true;
    }
}

void Pen::PenDarwAnimation(bool isDrawing)
{
    if (animator) animator->SetBool("Draw", isDrawing);
    if (!isDrawing || !gameObject->activeInHierarchy()) return;
    if (!openPenAudio) StartCoroutine(OpenPenAudio());
    if (!openPenHaptics) StartCoroutine(OpenPenHaptics());
}

engine::Sequence Pen::OpenPenAudio()
{
    // Set before the wait, so that painting steps during the cooldown do not start a second
    // sequence.
    openPenAudio = true;
    const int r = engine::Random::Range(0, 100);
    // Without an audio manager no sound plays, but the cooldown still runs.
    if (AudioManager* audio = AudioManager::instance.Get())
    {
        if (r > 50)
            audio->Polish1();
        else
            audio->Polish2();
    }
    co_await engine::Wait(AUDIO_COOLDOWN);
    openPenAudio = false;
}

engine::Sequence Pen::OpenPenHaptics()
{
    openPenHaptics = true;
    engine::kits::Haptics::Vibrate();
    co_await engine::Wait(HAPTICS_COOLDOWN);
    openPenHaptics = false;
}

void Pen::SelectColor()
{
    if (!hit.gameObject || !hit.gameObject->CompareTag(G::Tag::COLOR)) return;
    PenDarwAnimation(false);
    // Time adds up over calls until the dwell is reached. With 0.04 second frames and a 0.1 second
    // dwell, the third call selects.
    penDyeStopTime += engine::Time::deltaTime;
    if (penDyeStopTime < penDyeStopAimTime) return;
    penDyeStopTime = 0;
    Dye* dye = hit.gameObject->GetComponent<Dye>();
    if (!dye)
    {
        engine::Log::Info("pen", "空");
        return;
    }
    // Dipping again in the held colour is allowed only after painting with it, so that it counts
    // as another portion in the mean. Before that a repeat would change nothing.
    if (isDraw || dye->color != dyePenColor)
        PenDye(dye);
    else
        engine::Log::Info("pen", "颜色一致");
}

} // namespace salon
