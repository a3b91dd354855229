// Stage pieces: tables, the sky dome, the cloth, contact shadows, the practice paper and the Game2 pages.
#include "engine/GameObject.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/physics/MeshCollider.h"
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

// A warm wood grain: long soft streaks along v, bent by a slow wave, about four percent of contrast.
std::shared_ptr<engine::Texture> WoodTexture()
{
    static const std::shared_ptr<engine::Texture> wood = []
    {
        constexpr int SIZE = 256;
        auto t = engine::Texture::Create(SIZE, SIZE, engine::Color::white());
        t->name = "wood";
        t->wrapMode = engine::WrapMode::Repeat;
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
        t->Apply();
        return t;
    }();
    return wood;
}

// Inward sphere with v from just below the horizon (0) to the zenith (1).
std::shared_ptr<engine::Mesh> SkyDomeMesh(float radius)
{
    std::shared_ptr<engine::Mesh> mesh = MeshBuilder::Sphere(radius, 48, 24);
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

// A square cloth with a scalloped hem, as a fan around its centre; uv over the square.
std::shared_ptr<engine::Mesh> ClothMesh(float size)
{
    constexpr int POINTS = 160;     // around the hem
    constexpr int SCALLOPS = 7;     // per side
    const float half = size * 0.5f;
    std::vector<Vector3> vertices{{0, 0, 0}};
    std::vector<Vector2> uv{{0.5f, 0.5f}};
    for (int i = 0; i < POINTS; i++)
    {
        // Walk the square's outline by angle; push the hem in and out in scallops.
        const float a = 2 * engine::Mathf::PI * static_cast<float>(i) / POINTS;
        const float c = std::cos(a), s = std::sin(a);
        const float square = 1.0f / std::max(std::abs(c), std::abs(s));
        const float along = std::abs(c) > std::abs(s) ? s / std::abs(c) : c / std::abs(s); // -1..1 on a side
        const float scallop = 1.0f - 0.04f * std::abs(std::sin((along + 1) * 0.5f * SCALLOPS * engine::Mathf::PI));
        const float r = half * 0.95f * square * scallop;
        vertices.emplace_back(c * r, 0, s * r);
        uv.emplace_back(0.5f + c * r / size, 0.5f + s * r / size);
    }
    std::vector<uint32_t> triangles;
    for (uint32_t i = 0; i < POINTS; i++)
    {
        const uint32_t a = 1 + i, b = 1 + (i + 1) % POINTS;
        // Counter-clockwise angles seen from above: centre, next, this is clockwise on screen.
        triangles.insert(triangles.end(), {0u, b, a});
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = "cloth";
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::vector<Vector3>(POINTS + 1, Vector3(0, 1, 0)));
    return mesh;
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
    wood->SetMainTexture(WoodTexture());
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
    return kit::Solid("rablecloth", parent, ClothMesh(layout::RABLECLOTH_SIZE), SkyMaterial("Rablecloth"), position);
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
    return pair;
}

} // namespace salon::art
