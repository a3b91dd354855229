#include "app/SwatchScene.h"

#include "app/DriverSwatches.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/painting/DumpDye.h"
#include "game/painting/DumpDyeManager.h"
#include "game/scenes/Layout.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/ArtKit.h"

#include <cmath>
#include <glm/glm.hpp>

namespace salon
{

namespace
{

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using namespace swatch_scene;

constexpr float COLUMN = 0.085f;  // between the colours, scene units
constexpr float TIPPED_Y = 0.47f; // the row of raised, rolled cups in the pouring view

Color Parse(const char* hex)
{
    Color c = Color::white();
    Color::TryParseHtmlString(hex, c);
    return c;
}

float ColumnX(size_t i)
{
    return (static_cast<float>(i) - static_cast<float>(COLORS.size() - 1) * 0.5f) * COLUMN;
}

engine::Camera* MakeCamera(Vector3 position, Vector3 euler)
{
    GameObject* object = art::kit::Empty("Main Camera", nullptr, position, euler);
    object->tag = "MainCamera";
    auto* camera = object->AddComponent<engine::Camera>();
    camera->fieldOfView = layout::CAMERA_FOV;
    camera->horizontalFieldOfView = layout::CAMERA_HORIZONTAL_FOV;
    camera->nearClipPlane = layout::CAMERA_NEAR;
    camera->farClipPlane = layout::CAMERA_FAR;
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.5f, 0.5f, 0.5f, 1);
    return camera;
}

// A painted texture: the colour everywhere, with alpha 0 as the pen lays paint from a pot (opaque on skin).
std::shared_ptr<engine::Texture> Painted(Color color, int size, float alpha = 0)
{
    Color paint = color;
    paint.a = alpha;
    auto texture = engine::Texture::Create(size, size, paint);
    texture->Apply();
    return texture;
}

// The empty that marks where the swatch of `renderer`'s material `slot` is read.
void Mark(const engine::Camera& camera, const std::string& kind, size_t index, GameObject* holder, int slot = 0,
          const std::function<bool(Vector3, Vector3)>& keep = {})
{
    auto* renderer = holder->GetComponent<engine::Renderer>();
    if (!renderer) renderer = holder->GetComponentInChildren<engine::Renderer>();
    if (!renderer) return;
    auto screen = FaceOnPoint(*renderer, slot, camera, keep);
    if (!screen) return;
    // Back into the world on the view ray through that point, at the renderer's depth, so that the driver's
    // screen_pos answers the same pixel.
    const float depth = camera.WorldToScreenPoint(renderer->transform->position()).z;
    const Vector3 world = camera.ScreenToWorldPoint({screen->x, screen->y, depth});
    art::kit::Empty(PointName(kind, index), nullptr, world);
}

void BuildPaintView(engine::Scene&)
{
    art::BuildLights();
    engine::Camera* camera = MakeCamera(layout::PAINT_VIEW_POS, layout::PAINT_VIEW_ROT);
    art::BuildTable("table", nullptr, {-0.5f, -0.05f, -0.8f}, {0.5f, 0.0f, 0.8f}, art::palette::WOOD);
    constexpr float ROWS[] = {0.5f, 0.3f, 0.12f, -0.08f, -0.28f, -0.48f}; // z of each kind, far to near
    for (size_t i = 0; i < COLORS.size(); i++)
    {
        const Color color = Parse(COLORS[i]);
        const float x = ColumnX(i);
        const std::string n = std::to_string(i);

        // The target design on a nail plate, as the reference finger and the Game2 swatch wear it.
        auto design = art::DesignNailMaterial("design" + n);
        design->SetColor("_BaseColor", color);
        GameObject* nail = art::kit::Solid("design" + n, nullptr, art::NailMesh("nail_round"), design,
                                           {x, 0.01f, ROWS[0]}, {0, 0, 0}, Vector3(0.06f));
        Mark(*camera, "design", i, nail);

        // A dye pot: its dye surface is the jar's second material.
        GameObject* pot = art::BuildDyePot("pot" + n, nullptr);
        pot->transform->localPosition = {x, 0, ROWS[1]};
        pot->transform->SetLocalEulerAngles(layout::DYE_MANAGER_ROT);
        auto* jar = pot->GetComponentInChildren<engine::Renderer>();
        if (jar && jar->materialCount() > 1)
        {
            auto dye = jar->materials[1]->Clone();
            dye->SetColor("_BaseColor", color);
            jar->materials[1] = dye;
            const Vector3 up = pot->transform->TransformDirection({0, 1, 0});
            Mark(*camera, "pot", i, jar->gameObject, 1,
                 [up](Vector3, Vector3 normal) { return glm::dot(normal, up) > 0.9f; });
        }

        // A pen lying on the table, its tip dipped in the colour (the tip material is the pen's own here).
        GameObject* pen = art::BuildPen(art::PenModelNames().front(), nullptr);
        pen->transform->localPosition = {x, 0.012f, ROWS[2]};
        pen->transform->SetLocalEulerAngles({90, 0, 0});
        if (GameObject* tip = GameObject::Find("tip"))
        {
            auto* renderer = tip->GetComponent<engine::Renderer>();
            auto material = art::PenTipMaterial()->Clone();
            material->SetColor("_BaseColor", color);
            renderer->materials[0] = material;
            tip->name = "tip" + n;
            Mark(*camera, "tip", i, tip);
        }

        // Paint on the paper, on the skin and on a nail, as the pen leaves it.
        GameObject* paper = art::kit::Solid("paper" + n, nullptr, art::SheetMesh(-0.035f, -0.06f, 0.035f, 0.06f),
                                            art::CanvasMaterial(Painted(color, 16), art::NewCanvasNormalTexture()),
                                            {x, 0.002f, ROWS[3]});
        Mark(*camera, "paper", i, paper);
        auto skin = art::PaintableSkinMaterial()->Clone();
        skin->SetMainTexture(Painted(color, 16, 1)); // paint on the skin is opaque over its clear bare texels
        GameObject* hand = art::kit::Solid("skin" + n, nullptr, art::SheetMesh(-0.035f, -0.06f, 0.035f, 0.06f), skin,
                                           {x, 0.002f, ROWS[4]});
        Mark(*camera, "skin", i, hand);
        auto painted = art::PaintedNailMaterial()->Clone();
        painted->SetMainTexture(Painted(color, 16));
        GameObject* plate = art::kit::Solid("nail" + n, nullptr, art::NailMesh("nail_round"), painted,
                                            {x, 0.01f, ROWS[5]}, {0, 0, 0}, Vector3(0.06f));
        Mark(*camera, "nail", i, plate);
    }
}

void BuildPourView(engine::Scene&)
{
    art::BuildLights();
    const Vector3 eye{0, 0.15f, -1.1f};
    engine::Camera* camera = MakeCamera(eye, layout::POUR_VIEW_ROT);
    for (size_t i = 0; i < COLORS.size(); i++)
    {
        const Color color = Parse(COLORS[i]);
        const float x = ColumnX(i) * 0.85f;
        const std::string n = std::to_string(i);

        // A cup and the bottle filled with the colour, their surface where the liquid component keeps it.
        GameObject* cup = art::BuildCup("cup" + n, nullptr, color);
        cup->transform->localPosition = {x, 0.23f, 0};
        GameObject* bottle = art::BuildBottle("bottle" + n, nullptr);
        bottle->transform->localPosition = {x, 0.0f, 0};
        bottle->transform->localScale = Vector3(0.55f);
        for (GameObject* vessel : {cup, bottle})
        {
            auto* liquid = vessel->AddComponent<DumpDye>();
            liquid->SetColor(color);
            auto material = vessel->GetComponent<engine::Renderer>()->material();
            const float surface = vessel->transform->position().y + 0.06f * vessel->transform->localScale.y;
            material->SetFloat("_Height", surface);
            material->SetFloat("_TransitionDistance", surface - 0.012f);
            const float band = surface - 0.012f;
            Mark(*camera, vessel == cup ? "cup" : "bottle", i, vessel, 0,
                 [band](Vector3 p, Vector3) { return p.y < band - 0.004f; });
        }

        // A cup raised and rolled as it pours: nothing of its liquid faces the camera. Its surface drops as the
        // liquid component drops it when the cup lies at that roll.
        GameObject* tipped = art::BuildCup("tipped" + n, nullptr, color);
        tipped->transform->localPosition = {x, TIPPED_Y, 0};
        tipped->transform->SetLocalEulerAngles({0, 0, DumpDyeManager::TILT_POURING});
        {
            auto* liquid = tipped->AddComponent<DumpDye>();
            liquid->SetColor(color);
            auto material = tipped->GetComponent<engine::Renderer>()->material();
            const float roll = glm::radians(DumpDyeManager::TILT_POURING);
            const float surface = TIPPED_Y + 0.06f - 0.075f * (1 - std::cos(roll));
            material->SetFloat("_Height", surface);
            material->SetFloat("_TransitionDistance", surface - 0.012f);
            const float band = surface - 0.012f;
            const Vector3 axis = tipped->transform->TransformDirection({0, 1, 0});
            Mark(*camera, "tipped", i, tipped, 0,
                 [band, axis](Vector3 p, Vector3 normal)
                 { return p.y < band - 0.004f && std::abs(glm::dot(normal, axis)) < 0.3f; });
        }

        // The preview nail facing the pouring camera.
        auto design = art::DesignNailMaterial("preview" + n);
        design->SetColor("_BaseColor", color);
        GameObject* preview = art::kit::Solid("preview" + n, nullptr, art::NailMesh("nail_round"), design,
                                              {x, 0.36f, 0}, {-90, 0, 0}, Vector3(0.05f));
        Mark(*camera, "preview", i, preview);
    }
}

} // namespace

void RegisterSwatchScenes()
{
    engine::SceneManager::Register("SwatchScene", BuildPaintView);
    engine::SceneManager::Register("PourSwatchScene", BuildPourView);
}

} // namespace salon
