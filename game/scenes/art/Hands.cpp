// Fingers and hands: the reference finger of the paint table, the customer's hands of Game3 and the
// nail-view hand of Game1/Game4. Every finger is a flattened lathe (round tip, slight taper) with the nail
// plate on top near its tip.
#include "engine/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshMemo.h"
#include "game/core/G.h"
#include "game/scenes/Layout.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/ArtKit.h"

#include <cmath>

namespace salon::art
{

using engine::MeshBuilder;
using engine::Vector2;

namespace
{

constexpr float NAIL_OF_FINGER = 0.72f;       // nail plate width / finger width
constexpr float DEFAULT_SHAPE_LENGTH = 1.24f; // nail_round, cuticle to free edge in plate widths

std::shared_ptr<engine::Mesh> MakeFingerMesh(float width, float thickness, float length)
{
    const float r = width * 0.5f;
    std::vector<Vector2> profile;
    constexpr int TIP = 10;
    for (int i = 0; i <= TIP; i++)
    {
        // A quarter ellipse for the round tip, a little longer than wide.
        const float a = engine::Mathf::PI * 0.5f * static_cast<float>(i) / TIP;
        profile.emplace_back(r * std::sin(a), r * 1.1f * (1 - std::cos(a)));
    }
    profile.emplace_back(r * 1.04f, length * 0.55f); // the middle joint is a touch wider
    profile.emplace_back(r * 1.06f, length);
    profile.emplace_back(0.0f, length + r * 0.2f);
    std::shared_ptr<engine::Mesh> lathe = MeshBuilder::Lathe(profile, 36);
    auto mesh = kit::NewMesh("finger");
    // Lathe height runs along +z; its radial z flattens into the finger's height.
    kit::Append(*mesh, *lathe, 0, Vector3(0, thickness * 0.5f, 0), Vector3(90, 0, 0), Vector3(1, 1, thickness / width));
    return mesh;
}

// A finger of `width` lying along +z from its tip (z = 0) to z = length, `thickness` high, its bottom at
// y = 0. Smooth; uvs are replaced by the callers that need them. Made once per size, each caller its copy.
std::shared_ptr<engine::Mesh> FingerMesh(float width, float thickness, float length)
{
    static engine::MeshMemo fingers;
    return fingers.Get(engine::MeshMemo::Key(width, thickness, length),
                       [=] { return MakeFingerMesh(width, thickness, length); });
}

// The hand decal is painted with the nail's stamp at the nail's pixel size, so the wider its span the wider a
// spill is than the stroke that made it. Across, the decal's painted inside (it keeps 11 and 10 pixels of its
// 128 clean) just reaches the finger's sides; along, it covers the fingertip and the skin behind the cuticle.
// A spill is then about 1.6 (across) to 2.4 (along) times the stroke on the nail, not a whole finger.
constexpr float DECAL_ACROSS = 1.25f; // finger widths
constexpr float DECAL_ALONG = 2.2f;   // finger widths, centred on the nail plate

// Top-down uvs centred on (cx, cz), spanning sx by sz: the hand decal lies over the skin around the nail.
void PlanarUV(engine::Mesh& mesh, float cx, float cz, float sx, float sz)
{
    std::vector<Vector2> uv;
    for (const Vector3& v : mesh.vertices())
        uv.emplace_back(0.5f + (v.x - cx) / sx, 0.5f + (v.z - cz) / sz);
    mesh.SetUV(std::move(uv));
}

struct FingerSize
{
    float width = 0.15f;
    float thickness = 0.1f;
    float length = 0.5f;
    float nailY = 0.09f; // height of the nail plate's bottom
};

// A finger pointing toward -z (tip at z = tipZ, running +z) under parent, with its nail. The nail's plate
// centre (mesh z = 0) sits at nailZ; the plate is turned so its free edge points -z.
struct FingerParts
{
    GameObject* skin = nullptr;
    GameObject* nail = nullptr;
};
FingerParts Finger(Transform* parent, const std::string& skinName, const std::string& nailName, Vector3 tip,
                   const FingerSize& size, std::shared_ptr<engine::Material> skin,
                   std::shared_ptr<engine::Material> nail, bool decalUV)
{
    FingerParts parts;
    auto mesh = FingerMesh(size.width, size.thickness, size.length);
    const float plate = size.width * NAIL_OF_FINGER;
    // The plate's free edge ends a little short of the fingertip.
    const float nailZ = tip.z + size.width * 0.1f + (DEFAULT_SHAPE_LENGTH - 0.6f) * plate;
    if (decalUV) PlanarUV(*mesh, 0, nailZ - tip.z, size.width * DECAL_ACROSS, size.width * DECAL_ALONG);
    parts.skin = kit::Solid(skinName, parent, mesh, std::move(skin), tip);
    parts.nail = kit::Solid(nailName, parent, NailMesh("nail_round"), std::move(nail),
                            Vector3(tip.x, tip.y + size.nailY, nailZ), Vector3(0, 180, 0), Vector3(plate));
    return parts;
}

// The rest of a hand behind an extended finger at x = 0: the palm, three curled fingers to one side, the
// thumb to the other, the wrist. In units of the finger width, knuckles at z = knuckleZ.
void Palm(Transform* parent, float w, float knuckleZ, float baseY, std::shared_ptr<engine::Material> skin,
          bool withSleeve, Color sleeve)
{
    const float palmThickness = w * 0.9f;
    kit::Solid("palm", parent, MeshBuilder::Superellipsoid(Vector3(w * 3.9f, palmThickness, w * 3.6f), 0.45f, 0.6f),
               skin, Vector3(w * 1.35f, baseY + palmThickness * 0.5f, knuckleZ + w * 1.6f));
    // Curled fingers: rounded lumps folded under at the knuckle line.
    for (int i = 1; i <= 3; i++)
    {
        const float x = w * 1.02f * static_cast<float>(i);
        const float shrink = 1.0f - 0.07f * static_cast<float>(i);
        kit::Solid("curl", parent, MeshBuilder::Superellipsoid(Vector3(w * 0.95f, w * 0.85f, w * 1.3f), 0.7f, 0.7f),
                   skin, Vector3(x, baseY + w * 0.42f, knuckleZ - w * 0.2f * shrink), Vector3(25, 0, 0),
                   Vector3(shrink));
    }
    kit::Solid("thumb", parent, MeshBuilder::Capsule(w * 0.5f, w * 2.3f, 24, 8), skin,
               Vector3(-w * 0.75f, baseY + w * 0.42f, knuckleZ + w * 1.0f), Vector3(80, -38, 0));
    kit::Solid("wrist", parent, MeshBuilder::Capsule(w * 1.25f, w * 4.5f, 32, 8), skin,
               Vector3(w * 1.3f, baseY + w * 0.65f, knuckleZ + w * 4.3f), Vector3(90, 0, 0), Vector3(1, 1, 0.7f));
    if (withSleeve)
        kit::Solid("sleeve", parent, MeshBuilder::Capsule(w * 1.55f, w * 5.0f, 32, 8),
                   LitMaterial("handSleeve", sleeve), Vector3(w * 1.3f, baseY + w * 0.7f, knuckleZ + w * 7.6f),
                   Vector3(90, 0, 0), Vector3(1, 1, 0.72f));
}

} // namespace

Hand BuildReferenceFinger(Transform* parent, Vector3 localPosition, std::shared_ptr<engine::Material> design)
{
    Hand hand;
    hand.root = kit::Empty("finger", parent, localPosition);
    FingerSize size;
    size.width = layout::FINGER_WIDTH;
    size.thickness = size.width * 0.62f;
    size.length = layout::FINGER_LENGTH;
    size.nailY = size.thickness * 0.93f;
    const float plate = size.width * NAIL_OF_FINGER;
    // Nail plate centred on the pivot: the tip lies ahead of it toward -z.
    const float tipZ = -(size.width * 0.1f + (DEFAULT_SHAPE_LENGTH - 0.6f) * plate);
    FingerParts parts =
        Finger(hand.root->transform, "hand", "nail", Vector3(0, 0, tipZ), size,
               LitMaterial("fingerSkin", palette::SKIN), design ? design : DesignNailMaterial("nail"), false);
    hand.skin = parts.skin;
    hand.nail = parts.nail;
    AddContactShadow(hand.root->transform, size.width * 1.7f, size.length * 1.15f,
                     Vector3(0, 0, tipZ + size.length * 0.5f));
    return hand;
}

Hand BuildCustomerHand(const std::string& name, Transform* parent, Vector3 position, bool paintable,
                       std::shared_ptr<engine::Material> design, Color skin)
{
    Hand hand;
    hand.root = kit::Empty(name, parent, position);
    const float w = layout::FINGER3_WIDTH;
    FingerSize size;
    size.width = w;
    size.thickness = w * 0.65f;
    size.length = w * 3.4f;
    const float plate = w * NAIL_OF_FINGER;
    const Vector3 nailTop = layout::FINGER3_DRAW_NAIL_LOCAL;
    // The nail's crown is 0.1 plate widths high; its bottom sinks a little into the finger's top.
    const float nailBottom = nailTop.y - 0.1f * plate;
    const float baseY = nailBottom - size.thickness * 0.93f;
    size.nailY = size.thickness * 0.93f;
    const float tipZ = nailTop.z - (size.width * 0.1f + (DEFAULT_SHAPE_LENGTH - 0.6f) * plate);

    auto skinMaterial = paintable ? PaintableSkinMaterial(skin) : LitMaterial(name + "Skin", skin);
    auto plain = paintable ? LitMaterial(name + "Skin", skin) : skinMaterial;
    auto nailMaterial = paintable ? PaintedNailMaterial() : (design ? design : DesignNailMaterial("nail_game3"));
    FingerParts parts = Finger(hand.root->transform, "hand", "nail", Vector3(0, baseY, tipZ), size, skinMaterial,
                               nailMaterial, paintable);
    hand.skin = parts.skin;
    hand.nail = parts.nail;
    Palm(hand.root->transform, w, tipZ + size.length, baseY, plain, true, Color(0.72f, 0.8f, 0.95f, 1));
    if (paintable)
    {
        kit::Mark(hand.skin, G::Tag::HAND, G::Layer::PAPER);
        hand.skin->AddComponent<engine::MeshCollider>();
        kit::Mark(hand.nail, G::Tag::NAIL, G::Layer::PAPER);
        hand.nail->AddComponent<engine::MeshCollider>();
    }
    AddContactShadow(hand.root->transform, w * 5.5f, w * 9, Vector3(w * 1.0f, baseY, tipZ + w * 4.0f));
    return hand;
}

Hand BuildNailViewHand(Transform* parent, Vector3 position, Vector3 euler)
{
    Hand hand;
    hand.root = kit::Empty("nailHand", parent, position, euler);
    // This finger points +z (away from the viewer), so its parts hang under a half-turned holder.
    GameObject* turned = kit::Empty("model", hand.root->transform, {0, 0, 0}, {0, 180, 0});
    const float plate = layout::NAIL_PLATE_WIDTH;
    const float w = plate / NAIL_OF_FINGER;
    FingerSize size;
    size.width = w;
    size.thickness = w * 0.5f;
    size.length = w * 3.6f;
    // Sunk to its middle in the table, so the nail top stays near 0.03 (the pen's probe lands there).
    const float baseY = -size.thickness * 0.5f;
    size.nailY = size.thickness * 0.93f;
    const float tipZ = -(size.width * 0.1f + (DEFAULT_SHAPE_LENGTH - 0.6f) * plate);
    FingerParts parts = Finger(turned->transform, "hand", "nail", Vector3(0, baseY, tipZ), size,
                               PaintableSkinMaterial(), PaintedNailMaterial(), true);
    hand.skin = parts.skin;
    hand.nail = parts.nail;
    kit::Mark(hand.skin, G::Tag::HAND, G::Layer::PAPER);
    hand.skin->AddComponent<engine::MeshCollider>();
    kit::Mark(hand.nail, G::Tag::NAIL, G::Layer::PAPER);
    hand.nail->AddComponent<engine::MeshCollider>();

    // A right hand: the painted finger is the index, the other fingers lie flat to its right (the holder's
    // -x) with bare nails, the thumb rests lower left. The screen's left of the nail stays free for the
    // bottle the pen dips into.
    auto skin = LitMaterial("nailHandSkin", palette::SKIN);
    auto bare = LitMaterial("bareNail", palette::NAIL_BARE);
    const float offsets[] = {-1.06f, -2.1f, -3.08f};
    const float shifts[] = {-0.25f, 0.05f, 0.7f}; // the middle finger reaches past the index
    for (int i = 0; i < 3; i++)
    {
        FingerSize other = size;
        other.length = size.length * (i == 2 ? 0.85f : 1.0f);
        // The painted finger's neighbour is named apart: tests look at it to see the paint stayed off it.
        Finger(turned->transform, "otherFinger", i == 0 ? "nextNail" : "otherNail",
               Vector3(w * offsets[i], baseY, tipZ + w * shifts[i]), other, skin, bare, false);
    }
    const float knuckleZ = tipZ + size.length;
    kit::Solid("backOfHand", turned->transform,
               MeshBuilder::Superellipsoid(Vector3(w * 4.4f, w * 0.9f, w * 3.4f), 0.45f, 0.6f), skin,
               Vector3(-w * 1.5f, baseY + w * 0.4f, knuckleZ + w * 1.3f));
    kit::Solid("thumb", turned->transform, MeshBuilder::Capsule(w * 0.52f, w * 2.6f, 24, 8), skin,
               Vector3(w * 1.0f, baseY + w * 0.3f, knuckleZ + w * 1.2f), Vector3(85, -40, 0));
    kit::Solid("wrist", turned->transform, MeshBuilder::Capsule(w * 1.4f, w * 5.0f, 32, 8), skin,
               Vector3(-w * 1.5f, baseY + w * 0.5f, knuckleZ + w * 4.6f), Vector3(90, 0, 0), Vector3(1, 1, 0.55f));
    AddContactShadow(turned->transform, w * 6, w * 10, Vector3(-w * 1.5f, 0.0f, tipZ + w * 4.5f));
    return hand;
}

} // namespace salon::art
