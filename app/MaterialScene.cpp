#include "app/MaterialScene.h"

#include "app/SceneParts.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"

#include <cmath>

namespace salon
{

namespace
{

using namespace material_scene;
using namespace scene_parts;

// A paper sheet painted in its middle (alpha 0, as pens paint) with a ring of brush relief in its normal decal.
std::shared_ptr<engine::Material> PaperMaterial()
{
    constexpr int SIZE = 64;
    auto base = engine::Texture::Create(SIZE, SIZE, engine::Color::white());
    auto normals = engine::Texture::Create(SIZE, SIZE, {0.5f, 0.5f, 1.0f, 1.0f});
    for (int y = 0; y < SIZE; y++)
        for (int x = 0; x < SIZE; x++)
        {
            const float dx = (static_cast<float>(x) + 0.5f) / SIZE - 0.5f,
                        dy = (static_cast<float>(y) + 0.5f) / SIZE - 0.5f;
            const float r = std::sqrt(dx * dx + dy * dy);
            if (r < 0.22f) base->SetPixel(x, y, ColorOf(PAINT, 0.0f));
            // A raised ring: normals lean outwards on its outer slope and inwards on the inner one.
            if (r > 0.24f && r < 0.34f && r > 0)
            {
                const float slope = (r < 0.29f ? -0.6f : 0.6f);
                const float nx = dx / r * slope, ny = dy / r * slope;
                normals->SetPixel(x, y, {nx * 0.5f + 0.5f, ny * 0.5f + 0.5f, 0.8f, 1.0f});
            }
        }
    base->Apply();
    normals->Apply();
    auto paper = engine::Material::Create(engine::ShaderKind::Paper, "paper");
    paper->SetTexture("_BaseTex", base);
    paper->SetTexture("_DecalNormalMap", normals);
    return paper;
}

void Build(engine::Scene&)
{
    CreateMainCamera(ColorOf(BACKGROUND));

    engine::GameObject* paper = MeshObject("paper", engine::MeshBuilder::Quad(2, 2), PaperMaterial(), {-1.2f, 1.6f, 0});
    paper->transform->SetLocalEulerAngles({30, 0, 0});

    // The nail's painted layer: white with a painted (alpha 0) band over its lower two thirds.
    auto painted = engine::Texture::Create(32, 32, engine::Color::white());
    for (int y = 0; y < 22; y++)
        for (int x = 0; x < 32; x++)
            painted->SetPixel(x, y, ColorOf(NAIL_PAINT, 0.0f));
    painted->Apply();
    auto nail = engine::Material::Create(engine::ShaderKind::Nail, "nail");
    nail->SetColor("_BaseColor", engine::Color::white());
    nail->SetMainTexture(painted);
    MeshObject("nail", engine::MeshBuilder::Superellipsoid({1.2f, 1.6f, 0.5f}, 0.5f, 0.5f), nail, {1.2f, 1.6f, 0});

    // Liquid filling the lower half of a cylinder, its surface tilted a little as a wobble would.
    auto liquid = engine::Material::Create(engine::ShaderKind::Liquid, "liquid");
    liquid->SetColor("_Color", ColorOf(LIQUID));
    liquid->SetColor("_TopColor", {0.6f, 0.8f, 1.0f, 1});
    liquid->SetColor("_TransitionColor", {0.35f, 0.7f, 1.0f, 1});
    liquid->SetFloat("_Height", -1.4f);
    liquid->SetFloat("_TransitionDistance", -1.5f);
    liquid->SetFloat("_TopX", 0.1f);
    MeshObject("liquid", engine::MeshBuilder::Cylinder(0.7f, 2.0f), liquid, {-1.2f, -1.4f, 0});

    // Sparkles around a glass ball.
    auto glass = engine::Material::Create(engine::ShaderKind::Transparent, "glass");
    glass->SetColor({0.8f, 0.9f, 1.0f, 0.35f});
    MeshObject("glass", engine::MeshBuilder::Sphere(0.6f), glass, {1.2f, -1.4f, 0});
    engine::GameObject* sparkles = engine::GameObject::Create("sparkles");
    sparkles->transform->localPosition = {1.2f, -1.4f, 0};
    auto* system = sparkles->AddComponent<engine::ParticleSystem>();
    system->shape = engine::ParticleShape::Sphere;
    system->shapeRadius = 0.9f;
    system->startSpeed = 0.3f;
    system->startSize = 0.18f;
    system->startLifetime = 2.0f;
    system->rateOverTime = 40;
    system->startColor = {1.0f, 0.85f, 0.3f, 1};
    system->useAutoRandomSeed = false;
    system->randomSeed = 7;
    auto particle = engine::Material::Create(engine::ShaderKind::Particle, "sparkle");
    sparkles->AddComponent<engine::ParticleSystemRenderer>()->SetSharedMaterial(particle);
}

} // namespace

void RegisterMaterialScene()
{
    engine::SceneManager::Register("MaterialScene", Build);
}

} // namespace salon
