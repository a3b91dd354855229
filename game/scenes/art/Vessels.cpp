// Glass vessels: the dye pots, the pouring cups and the bottle.
#include "engine/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "game/core/G.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/ArtKit.h"

#include <cmath>

namespace salon::art
{

using engine::MeshBuilder;
using engine::Vector2;

namespace
{

constexpr int CUP_WALL_RINGS = 6; // sections of a cup liquid's wall

// A closed ring (torus) around the y axis: `ring` from the axis to the tube's centre, tube radius `tube`.
std::shared_ptr<engine::Mesh> Torus(float ring, float tube, int segments = 40)
{
    std::vector<Vector2> profile;
    constexpr int STEPS = 16;
    for (int i = 0; i <= STEPS; i++)
    {
        // Counter-clockwise in (radius, height) from the bottom: the outside is to the right.
        const float a = -engine::Mathf::PI * 0.5f + 2 * engine::Mathf::PI * static_cast<float>(i) / STEPS;
        profile.emplace_back(ring + tube * std::cos(a), tube * std::sin(a));
    }
    return MeshBuilder::Lathe(profile, segments);
}

std::shared_ptr<engine::Material> DyeSurfaceMaterial()
{
    // Glossy like polish; "_BaseColor" only, which the pot sets (a "_Color" would win over it).
    auto m = engine::Material::Create(engine::ShaderKind::Nail, "dye");
    m->SetColor("_BaseColor", engine::Color::white());
    return m;
}

// A named copy of a mesh that is the same for every caller (merged once).
std::shared_ptr<engine::Mesh> NamedCopy(const engine::Mesh& made, const std::string& name)
{
    auto copy = std::make_shared<engine::Mesh>(made);
    copy->name = name;
    return copy;
}

// The dye pot's jar: glass (submesh 0) and dye (1). A jar is at most about 75 pixels wide on the screen: 32
// segments keep its outline within a fifth of a pixel of a circle, and three steps round its 4 mm corners.
constexpr int JAR_SEGMENTS = 32, JAR_CORNER_STEPS = 3;
std::shared_ptr<engine::Mesh> JarMesh(const std::string& name)
{
    static const std::shared_ptr<const engine::Mesh> made = []
    {
        // Glass: up the outside, over a rolled rim, down the inside to a thick base.
        const std::vector<Vector2> glass = kit::Rounded({{0, 0},
                                                         {0.03f, 0},
                                                         {0.035f, 0.01f},
                                                         {0.035f, 0.058f},
                                                         {0.03f, 0.068f},
                                                         {0.031f, 0.075f},
                                                         {0.027f, 0.075f},
                                                         {0.026f, 0.068f},
                                                         {0.0315f, 0.058f},
                                                         {0.0315f, 0.01f},
                                                         {0.027f, 0.006f},
                                                         {0, 0.006f}},
                                                        0.004f, JAR_CORNER_STEPS);
        // The dye fills the jar to just under its shoulder, with a slight meniscus.
        const std::vector<Vector2> dye =
            kit::Rounded({{0, 0.0065f}, {0.0305f, 0.0065f}, {0.0305f, 0.052f}, {0.012f, 0.0545f}, {0, 0.0535f}}, 0.004f,
                         JAR_CORNER_STEPS);
        auto mesh = kit::NewMesh("jar", 2);
        kit::Append(*mesh, *MeshBuilder::Lathe(glass, JAR_SEGMENTS), 0);
        kit::Append(*mesh, *MeshBuilder::Lathe(dye, JAR_SEGMENTS), 1);
        return mesh;
    }();
    return NamedCopy(*made, name);
}

constexpr float CUP_GLASS_BASE = -0.007f, CUP_GLASS_TOP = CUP_HEIGHT + CUP_GLASS_BASE;

// A cup's glass with its handle.
std::shared_ptr<engine::Mesh> CupGlassMesh(const std::string& name)
{
    static const std::shared_ptr<const engine::Mesh> made = []
    {
        const float base = CUP_GLASS_BASE, top = CUP_GLASS_TOP;
        const std::vector<Vector2> shell = kit::Rounded({{0, base},
                                                         {0.031f, base},
                                                         {CUP_RADIUS, base + 0.008f},
                                                         {CUP_RADIUS + 0.002f, top},
                                                         {CUP_RADIUS - 0.0015f, top},
                                                         {0.0325f, -0.0005f},
                                                         {0, -0.0005f}},
                                                        0.003f);
        auto glass = kit::NewMesh("cupGlass");
        kit::Append(*glass, *MeshBuilder::Lathe(shell, 48), 0);
        // The handle on the +x side: the cup tips its -x lip toward the bottle.
        kit::Append(*glass, *Torus(0.016f, 0.0045f), 0, Vector3(CUP_RADIUS + 0.01f, 0.04f, 0), Vector3(90, 0, 0),
                    Vector3(1, 1, 1.35f));
        return glass;
    }();
    return NamedCopy(*made, name);
}

} // namespace

GameObject* BuildDyePot(const std::string& name, Transform* parent)
{
    GameObject* pot = kit::Empty(name, parent, {0, 0, 0}, {0, 0, 0}, Vector3(POT_SCALE));
    pot->tag = G::Tag::COLOR;
    auto* box = pot->AddComponent<engine::BoxCollider>();
    box->size = POT_COLLIDER_SIZE;
    box->center = POT_COLLIDER_CENTER;

    kit::Solid("jar", pot->transform, JarMesh(name + "Jar"), {GlassMaterial("potGlass"), DyeSurfaceMaterial()});
    kit::Empty("TipsPoint", pot->transform, Vector3(0, POT_TIPS_POINT_Y, 0));
    AddContactShadow(pot->transform, 0.1f, 0.1f);
    return pot;
}

GameObject* BuildCup(const std::string& name, Transform* parent, Color liquid)
{
    // The liquid body fills the inside; the shader cuts it at the surface the liquid component sets.
    // Rings part way up the wall give it points between its rims: the middle of what a tipped cup still
    // holds, where the driver names its colour.
    std::vector<Vector2> profile = {{0, 0}, {0.0305f, 0}};
    for (int ring = 1; ring < CUP_WALL_RINGS; ring++)
    {
        const float t = static_cast<float>(ring) / CUP_WALL_RINGS;
        profile.emplace_back(0.0305f + 0.001f * t, CUP_INNER_HEIGHT * t);
    }
    profile.insert(profile.end(), {{0.0315f, CUP_INNER_HEIGHT}, {0, CUP_INNER_HEIGHT}});
    const std::vector<Vector2> body = kit::Rounded(profile, 0.004f);
    GameObject* cup = kit::Solid(name, parent, MeshBuilder::Lathe(body, 40), LiquidMaterial(name + "Liquid", liquid));

    kit::Solid("glass", cup->transform, CupGlassMesh(name + "Glass"), GlassMaterial("cupGlass"));
    kit::Empty("lip", cup->transform, Vector3(-CUP_RADIUS - 0.002f, CUP_GLASS_TOP, 0));
    return cup;
}

GameObject* BuildBottle(const std::string& name, Transform* parent)
{
    const float body = BOTTLE_RADIUS - 0.004f;
    const std::vector<Vector2> liquid =
        kit::Rounded({{0, 0}, {body, 0}, {body, 0.1f}, {0.017f, 0.135f}, {0.017f, 0.17f}, {0, 0.17f}}, 0.012f);
    GameObject* bottle =
        kit::Solid(name, parent, MeshBuilder::Lathe(liquid, 56), LiquidMaterial(name + "Liquid", Color(1, 1, 1, 1)));

    const float base = -0.007f;
    const std::vector<Vector2> shell = kit::Rounded({{0, base},
                                                     {BOTTLE_RADIUS - 0.008f, base},
                                                     {BOTTLE_RADIUS, base + 0.01f},
                                                     {BOTTLE_RADIUS, 0.1f},
                                                     {0.021f, 0.138f},
                                                     {0.021f, 0.182f},
                                                     {0.025f, 0.186f},
                                                     {0.025f, BOTTLE_HEIGHT + base},
                                                     {0.0185f, BOTTLE_HEIGHT + base},
                                                     {0.0185f, 0.172f},
                                                     {0.0185f, 0.136f},
                                                     {body, 0.1f},
                                                     {body, -0.0005f},
                                                     {0, -0.0005f}},
                                                    0.005f, 3); // corners of a few pixels: three steps round them
    kit::Solid("glass", bottle->transform, MeshBuilder::Lathe(shell, 56), GlassMaterial("bottleGlass"));
    // The cork waits on the table beside the bottle.
    const std::vector<Vector2> cork = kit::Rounded({{0, 0}, {0.016f, 0}, {0.019f, 0.028f}, {0, 0.028f}}, 0.003f);
    GameObject* stopper = kit::Solid("cork", bottle->transform, MeshBuilder::Lathe(cork, 32),
                                     LitMaterial("cork", Color(0.84f, 0.66f, 0.48f, 1)),
                                     Vector3(BOTTLE_RADIUS + 0.035f, base + 0.017f, -0.03f), Vector3(0, 30, 90));
    (void)stopper;
    AddContactShadow(bottle->transform, 0.17f, 0.17f, Vector3(0, base, 0));
    return bottle;
}

} // namespace salon::art
