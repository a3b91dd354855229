// Stage pieces: tables, the sky dome, the cloth, contact shadows, the practice paper and the Game2 pages.
#include "engine/GameObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/core/G.h"
#include "game/scenes/Layout.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace salon::art
{

using engine::MeshBuilder;
using engine::Vector2;

namespace
{

constexpr int GRAIN_SIZE = 256; // wood and marble, texels per side

// A warm wood grain: long soft streaks along v, bent by a slow wave, about four percent of contrast.
std::shared_ptr<engine::Texture> DrawWood()
{
    constexpr int SIZE = GRAIN_SIZE;
    auto t = engine::Texture::Create(SIZE, SIZE, engine::Color::white());
    for (int y = 0; y < SIZE; y++)
        for (int x = 0; x < SIZE; x++)
        {
            const float u = static_cast<float>(x) / SIZE, v = static_cast<float>(y) / SIZE;
            const float bend = 0.03f * std::sin(v * 6.2832f * 2 + u * 9) + 0.01f * std::sin(v * 6.2832f * 7);
            const float ring = std::sin((u + bend) * 6.2832f * 11);
            const float fine = std::sin((u + bend * 0.5f) * 6.2832f * 47);
            const float k = 1.0f - 0.035f * (ring * 0.5f + 0.5f) - 0.012f * (fine * 0.5f + 0.5f);
            t->SetPixel(x, y, {k, k * 0.99f, k * 0.985f, 1});
        }
    return t;
}

std::shared_ptr<engine::Texture> WoodTexture()
{
    static const std::shared_ptr<engine::Texture> wood = []
    {
        auto t = kit::CachedTexture("wood", GRAIN_SIZE, GRAIN_SIZE, DrawWood);
        t->wrapMode = engine::WrapMode::Repeat;
        return t;
    }();
    return wood;
}

// Soft grey-lilac veins on white: the page desk's marble.
std::shared_ptr<engine::Texture> DrawMarble()
{
    constexpr int SIZE = GRAIN_SIZE;
    auto t = engine::Texture::Create(SIZE, SIZE, engine::Color::white());
    for (int y = 0; y < SIZE; y++)
        for (int x = 0; x < SIZE; x++)
        {
            const float u = static_cast<float>(x) / SIZE, v = static_cast<float>(y) / SIZE;
            // Veins: where a noise-bent diagonal wave crosses zero; a faint cloud between them.
            float warp = 0, amp = 0.5f, f = 4;
            for (int o = 0; o < 4; o++, amp *= 0.5f, f *= 2)
                warp += amp * kit::Noise(u * f, v * f, 40 + o);
            const float wave = std::sin((u * 0.8f + v + warp * 0.9f) * 6.2832f * 1.5f);
            const float vein = std::exp(-wave * wave * 90.0f) * 0.07f + std::exp(-wave * wave * 10.0f) * 0.02f;
            const float k = 1.0f - vein - 0.015f * warp;
            t->SetPixel(x, y, {k * 0.99f, k * 0.98f, k, 1});
        }
    return t;
}

std::shared_ptr<engine::Texture> MarbleTexture()
{
    static const std::shared_ptr<engine::Texture> marble = []
    {
        auto t = kit::CachedTexture("marble", GRAIN_SIZE, GRAIN_SIZE, DrawMarble);
        t->wrapMode = engine::WrapMode::Repeat;
        return t;
    }();
    return marble;
}

// Inward sphere with v from just below the horizon (0) to the zenith (1). It fills the view behind everything, so
// each of its triangles is set up across many screen tiles: 32 x 16 keep the gradient within three levels of a
// true sphere's.
std::shared_ptr<engine::Mesh> SkyDomeMesh(float radius)
{
    std::shared_ptr<engine::Mesh> mesh = MeshBuilder::Sphere(radius, 32, 16);
    std::vector<Vector2> uv;
    for (const Vector3& v : mesh->vertices())
        uv.emplace_back(0.5f, engine::Mathf::Clamp01((v.y / radius + 0.15f) / 0.9f));
    mesh->SetUV(std::move(uv));
    for (int s = 0; s < mesh->subMeshCount(); s++)
    {
        std::vector<uint32_t> triangles = mesh->triangles(s);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3)
            std::swap(triangles[i + 1], triangles[i + 2]);
        mesh->SetTriangles(std::move(triangles), s);
    }
    std::vector<Vector3> normals = mesh->normals();
    for (Vector3& n : normals)
        n = -n;
    mesh->SetNormals(std::move(normals));
    mesh->name = "SkyDome";
    return mesh;
}

// The cloth's hem: a square outline pushed in and out in scallops, `POINTS` points counter-clockwise.
constexpr int CLOTH_POINTS = 160;
std::vector<Vector3> ClothOutline(float size)
{
    constexpr int SCALLOPS = 7; // per side
    const float half = size * 0.5f;
    std::vector<Vector3> outline;
    for (int i = 0; i < CLOTH_POINTS; i++)
    {
        // Walk the square's outline by angle.
        const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / CLOTH_POINTS;
        const float c = std::cos(a), s = std::sin(a);
        const float square = 1.0f / std::max(std::abs(c), std::abs(s));
        const float along = std::abs(c) > std::abs(s) ? s / std::abs(c) : c / std::abs(s); // -1..1 on a side
        const float scallop = 1.0f - 0.04f * std::abs(std::sin((along + 1) * 0.5f * SCALLOPS * engine::Mathf::PI));
        const float r = half * 0.95f * square * scallop;
        outline.emplace_back(c * r, 0, s * r);
    }
    return outline;
}

// The cloth as a fan around its centre; uv over the square times `repeat`.
std::shared_ptr<engine::Mesh> ClothMesh(float size, float repeat)
{
    std::vector<Vector3> vertices{{0, 0, 0}};
    for (const Vector3& p : ClothOutline(size))
        vertices.push_back(p);
    std::vector<Vector2> uv;
    for (const Vector3& v : vertices)
        uv.emplace_back((0.5f + v.x / size) * repeat, (0.5f + v.z / size) * repeat);
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < CLOTH_POINTS; i++)
    {
        const uint32_t a = 1 + i, b = 1 + (i + 1) % CLOTH_POINTS;
        // Counter-clockwise seen from above: centre, next, this is clockwise on screen.
        triangles.insert(triangles.end(), {0u, b, a});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "cloth";
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::vector<Vector3>(CLOTH_POINTS + 1, Vector3(0, 1, 0)));
    return mesh;
}

// A band along the hem, `width` wide, a little raised: the lace edge.
std::shared_ptr<engine::Mesh> HemMesh(float size, float width)
{
    const std::vector<Vector3> outline = ClothOutline(size);
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    for (int i = 0; i < CLOTH_POINTS; i++)
    {
        const Vector3 p = outline[static_cast<size_t>(i)];
        const Vector3 in = p - engine::Normalized(p) * width;
        // A bump across the band so the lace catches the light.
        vertices.push_back(in);
        vertices.push_back((p + in) * 0.5f + Vector3(0, width * 0.25f, 0));
        vertices.push_back(p);
        for (float v : {0.0f, 0.5f, 1.0f})
            uv.emplace_back(static_cast<float>(i) / CLOTH_POINTS, v);
    }
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < CLOTH_POINTS; i++)
    {
        const uint32_t a = 3 * i, b = 3 * ((i + 1) % CLOTH_POINTS);
        for (uint32_t k = 0; k < 2; k++)
            triangles.insert(triangles.end(), {a + k, b + k, a + k + 1, a + k + 1, b + k, b + k + 1});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "hem";
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// Gingham in white with alpha: where the stripes cross the cloth shows most of the white.
std::shared_ptr<engine::Texture> GinghamTexture()
{
    static const std::shared_ptr<engine::Texture> gingham = []
    {
        constexpr int SIZE = 64;
        auto t = engine::Texture::Create(SIZE, SIZE, Color(1, 1, 1, 0));
        t->name = "gingham";
        t->wrapMode = engine::WrapMode::Repeat;
        for (int y = 0; y < SIZE; y++)
            for (int x = 0; x < SIZE; x++)
            {
                auto band = [](int i)
                {
                    const float f = (static_cast<float>(i) + 0.5f) / SIZE;
                    return engine::Mathf::Clamp01((std::abs(f - 0.5f) - 0.25f) * -SIZE * 0.5f + 0.5f);
                };
                const float a = 0.2f * band(x) + 0.2f * band(y);
                t->SetPixel(x, y, Color(1, 1, 1, a));
            }
        t->Apply();
        return t;
    }();
    return gingham;
}

std::shared_ptr<engine::Material> SkyMaterial(const std::string& name)
{
    auto m = engine::Material::Create(engine::ShaderKind::Sky, name);
    m->renderQueue = engine::DefaultRenderQueue(engine::ShaderKind::Sky);
    // The first level's sky until the stage sets its own.
    m->SetColor("_Top", *Color::ParseHtml("#E090C0"));
    m->SetColor("_Bottom", *Color::ParseHtml("#D6559C"));
    return m;
}

std::shared_ptr<engine::Material> PlainPaperMaterial()
{
    static const std::shared_ptr<engine::Texture> sheet = NewCanvasTexture();
    static const std::shared_ptr<engine::Texture> flat = NewCanvasNormalTexture();
    return CanvasMaterial(sheet, flat);
}

} // namespace

GameObject* BuildTable(const std::string& name, Transform* parent, Vector3 min, Vector3 max, Color top, bool legs,
                       float floorY)
{
    const Vector3 size = max - min;
    GameObject* table = kit::Empty(name, parent, Vector3((min.x + max.x) * 0.5f, max.y, (min.z + max.z) * 0.5f));
    auto wood = LitMaterial(name + "Top", top);
    // The marble tone gets veins, every other tone a wood grain.
    wood->SetMainTexture(top == palette::MARBLE ? MarbleTexture() : WoodTexture());
    kit::Solid("top", table->transform, MeshBuilder::RoundedBox(size, std::min(0.025f, size.y * 0.45f)), wood,
               Vector3(0, -size.y * 0.5f, 0));
    if (legs)
    {
        auto legMaterial = LitMaterial(name + "Legs", Color(top.r * 0.82f, top.g * 0.78f, top.b * 0.76f, 1));
        const float height = min.y - floorY;
        const float radius = std::clamp(std::min(size.x, size.z) * 0.035f, 0.02f, 0.14f);
        const float inset = radius * 2.5f;
        for (float x : {min.x + inset, max.x - inset})
            for (float z : {min.z + inset, max.z - inset})
            {
                const std::vector<Vector2> profile = kit::Rounded(
                    {{0, 0}, {radius * 0.8f, 0}, {radius, height * 0.85f}, {radius * 1.2f, height}, {0, height}},
                    radius * 0.3f);
                kit::Solid("leg", table->transform, MeshBuilder::Lathe(profile, 32), legMaterial,
                           Vector3(x - table->transform->localPosition.x, floorY - max.y,
                                   z - table->transform->localPosition.z));
            }
    }
    return table;
}

void BuildLights()
{
    auto* key = kit::Empty("KeyLight", nullptr, {-1, 3, -1}, {58.8f, 60.9f, 0})->AddComponent<engine::Light>();
    key->color = Color(0.82f, 0.75f, 0.65f, 1);
    key->intensity = 0.85f;
    auto* fill = kit::Empty("FillLight", nullptr, {2, 1, -1}, {17.8f, -50.2f, 0})->AddComponent<engine::Light>();
    fill->color = Color(0.65f, 0.75f, 1.0f, 1);
    fill->intensity = 0.4f;
}

GameObject* BuildSkyDome(Transform* parent, float radius)
{
    return kit::Solid("Sky", parent, SkyDomeMesh(radius), SkyMaterial("Sky"));
}

std::shared_ptr<engine::Material> SkyMaterialOf(GameObject* skyOrCloth)
{
    if (!skyOrCloth) return nullptr;
    auto* renderer = skyOrCloth->GetComponent<engine::MeshRenderer>();
    return renderer ? renderer->sharedMaterial() : nullptr;
}

GameObject* BuildCloth(Transform* parent, Vector3 position)
{
    const float size = layout::RABLECLOTH_SIZE;
    GameObject* cloth = kit::Solid("rablecloth", parent, ClothMesh(size, 1), SkyMaterial("Rablecloth"), position);
    // The weave: white gingham blended over the gradient, and a lace hem.
    auto weave = engine::Material::Create(engine::ShaderKind::Particle, "clothWeave");
    weave->SetColor("_Color", Color(1, 1, 1, 1));
    weave->SetMainTexture(GinghamTexture());
    weave->renderQueue = engine::DefaultRenderQueue(engine::ShaderKind::Particle) - 20;
    kit::Solid("weave", cloth->transform, ClothMesh(size * 0.985f, 6), weave, Vector3(0, 0.0004f, 0));
    kit::Solid("hem", cloth->transform, HemMesh(size, size * 0.035f),
               LitMaterial("lace", Color(0.98f, 0.95f, 0.96f, 1)), Vector3(0, 0.0002f, 0));
    return cloth;
}

GameObject* AddContactShadow(Transform* parent, float sizeX, float sizeZ, Vector3 offset)
{
    static const std::shared_ptr<engine::Material> shade = []
    {
        auto m = engine::Material::Create(engine::ShaderKind::Particle, "contactShadow");
        m->SetColor("_Color", Color(0.32f, 0.2f, 0.26f, 0.42f));
        m->renderQueue = engine::DefaultRenderQueue(engine::ShaderKind::Particle) - 10; // under glass and sparks
        return m;
    }();
    // The particle shader draws an untextured quad as a soft round dot: exactly a blurred ellipse.
    return kit::Solid("shadow", parent, MeshBuilder::Plane(sizeX, sizeZ), shade, offset + Vector3(0, 0.0015f, 0));
}

GameObject* BuildPracticePaper(Transform* parent, Vector3 localPosition)
{
    PaintTextures& textures = ScenePaintTextures();
    GameObject* paper = kit::Solid("contrastPaper", parent, PaperMesh(),
                                   CanvasMaterial(textures.canvas, textures.canvasNormal), localPosition);
    kit::Mark(paper, G::Tag::PAPER, G::Layer::PAPER);
    paper->AddComponent<engine::MeshCollider>();
    // A pastel board under the sheet, so the sheet lies on something wherever it is carried.
    const Vector3 board(layout::PAPER_WIDTH + 0.05f, 0.008f, layout::PAPER_DEPTH + 0.05f);
    kit::Solid("board", paper->transform, MeshBuilder::RoundedBox(board, 0.0035f),
               LitMaterial("paperBoard", Color(0.93f, 0.72f, 0.8f, 1)), Vector3(0, -0.0045f, 0));
    AddContactShadow(paper->transform, board.x * 1.12f, board.z * 1.12f, Vector3(0, -0.009f, 0));
    return paper;
}

PagePair BuildPagePair(Transform* parent)
{
    PagePair pair;
    const Vector3 lo = layout::PAGE_FOOTPRINT_MIN, hi = layout::PAGE_FOOTPRINT_MAX;
    pair.root = kit::Empty("contrastPaper2", parent, layout::PAGE_POS);
    pair.hinge = kit::Empty("hinge", pair.root->transform, Vector3(lo.x, 0, 0));
    PaintTextures& textures = ScenePaintTextures();
    pair.page = kit::Solid("page", pair.hinge->transform, SheetMesh(0, lo.z, hi.x - lo.x, hi.z),
                           CanvasMaterial(textures.page, textures.pageNormal));
    kit::Mark(pair.page, G::Tag::PAPER, G::Layer::PAPER);
    pair.page->AddComponent<engine::MeshCollider>();

    auto* animator = pair.hinge->AddComponent<engine::Animator>();
    engine::AnimationClip idle;
    idle.name = "Idle";
    idle.SetCurve("", engine::AnimatedProperty::LocalEulerAnglesZ, engine::AnimationCurve::Constant(0, 0.1f, 0));
    animator->AddState("Idle", idle);
    engine::AnimationClip bend;
    bend.name = "Bend";
    bend.SetCurve("", engine::AnimatedProperty::LocalEulerAnglesZ,
                  engine::AnimationCurve::EaseInOut(0, 0, PAGE_BEND_SECONDS, 180));
    // A lift in the middle of the turn so the page clears the sheet under it.
    engine::AnimationCurve lift{{0, 0, 0, 0}, {PAGE_BEND_SECONDS * 0.5f, 0.012f, 0, 0}, {PAGE_BEND_SECONDS, 0, 0, 0}};
    bend.SetCurve("", engine::AnimatedProperty::LocalPositionY, lift);
    bend.AddEvent(PAGE_BEND_SECONDS, "UpdataBind");
    animator->AddState("Bend", bend);
    animator->SetDefaultState("Idle");

    pair.blank = kit::Solid("contrastPaper2_2", parent, SheetMesh(lo.x, lo.z, hi.x, hi.z), PlainPaperMaterial(),
                            layout::PAGE2_POS);
    // A notebook under the pages: a pastel cover and rings along the hinge. It rides with the blank page,
    // which drops to -0.019 at a turn, so it stays thinner than the gap to the desk (-0.03).
    const Vector3 centre((lo.x + hi.x) * 0.5f, -0.0035f, (lo.z + hi.z) * 0.5f);
    const Vector3 cover(hi.x - lo.x + 0.03f, 0.005f, hi.z - lo.z + 0.03f);
    kit::Solid("cover", pair.blank->transform, MeshBuilder::RoundedBox(cover, 0.0024f),
               LitMaterial("notebookCover", Color(0.62f, 0.8f, 0.94f, 1)), centre + Vector3(-0.008f, 0, 0));
    auto metal = LitMaterial("notebookRing", Color(0.86f, 0.86f, 0.92f, 1));
    const std::vector<Vector2> ring = []
    {
        std::vector<Vector2> profile;
        for (int i = 0; i <= 12; i++)
        {
            const float a = -engine::Mathf::PI * 0.5f + 2 * engine::Mathf::PI * static_cast<float>(i) / 12;
            profile.emplace_back(0.014f + 0.0028f * std::cos(a), 0.0028f * std::sin(a));
        }
        return profile;
    }();
    auto ringMesh = MeshBuilder::Lathe(ring, 20);
    for (int i = 0; i < 9; i++)
    {
        const float z = lo.z + 0.04f + (hi.z - lo.z - 0.08f) * static_cast<float>(i) / 8;
        kit::Solid("ring", pair.blank->transform, ringMesh, metal, Vector3(lo.x - 0.002f, 0.0f, z), Vector3(90, 0, 0));
    }
    AddContactShadow(pair.blank->transform, cover.x * 1.1f, cover.z * 1.08f, centre + Vector3(0, -0.003f, 0));
    return pair;
}

} // namespace salon::art
