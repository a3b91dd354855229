#pragma once

#include "GameFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/G.h"
#include "game/flow/GameManager.h"
#include "game/painting/Dye.h"
#include "game/painting/DyeManager.h"
#include "game/painting/Paper.h"
#include "game/painting/Pen.h"
#include "game/painting/Player.h"
#include "game/ui/PlayUI.h"

#include <memory>
#include <string>
#include <vector>

// A small painting scene without the rest of the game: a level controller that never starts (its Awake loads
// the shipped configuration), a HUD holding only the widgets the pen switches, the reaction effects, the
// Player with its Pen on tiny textures, a 16 x 16 practice canvas under the pen and a pot row with one
// template. Sizes are small so a test can state every pixel.
class PaintTest : public GameTest
{
protected:
    static constexpr int CANVAS = 16; // canvas pixels per side
    static constexpr int NAIL = 32;   // nail, mask and hand pixels per side

public:
    // A flat normal that 8-bit texels store exactly.
    static constexpr engine::Color FLAT{128.0f / 255.0f, 128.0f / 255.0f, 1, 1};

protected:
    void SetUp() override
    {
        GameTest::SetUp();
        engine::SceneManager::Register("Paint", [](engine::Scene&) { Build(); });
        engine::SceneManager::LoadSceneNow("Paint");
        Step();
        gm = engine::GameObject::FindObjectOfType<salon::GameManager>(true);
        player = engine::GameObject::FindObjectOfType<salon::Player>();
        pen = player->pen.Get();
        paper = engine::GameObject::FindObjectOfType<salon::Paper>();
        pots = engine::GameObject::FindObjectOfType<salon::DyeManager>();
        ui = gm->playUI.Get();
        engine::Time::deltaTime = 1.0f / 60.0f;
    }

    static std::shared_ptr<engine::Texture> Solid(int w, int h, engine::Color c)
    {
        return engine::Texture::Create(w, h, c);
    }
    static engine::GameObject* Hidden(const std::string& name, engine::Transform* parent = nullptr)
    {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->SetActive(false);
        return o;
    }

    static void Build()
    {
        using engine::GameObject;
        auto* flow = GameObject::Create("GameManager")->AddComponent<salon::GameManager>();
        flow->SetEnabled(false);
        flow->gp = salon::GamePhase::Play;
        flow->angryFx = Hidden("angryFx");
        flow->happyPS = Hidden("happyPS");
        flow->veryHappyPS = Hidden("veryHappyPS");

        auto* hud = GameObject::Create("Canvas")->AddComponent<salon::PlayUI>();
        hud->nextStepButton = Hidden("nextStepButton")->AddComponent<engine::Button>();
        hud->drawNailNextStepButton = Hidden("drawNailNextStepButton")->AddComponent<engine::Button>();
        hud->tap = Hidden("tap");
        hud->handImage = Hidden("handImage")->AddComponent<engine::Image>();
        flow->playUI = hud;

        // The camera looks straight down on the table from 1 above (taps on pots).
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->transform->localPosition = {0, 1, 0};
        camera->transform->SetLocalEulerAngles({90, 0, 0});
        camera->AddComponent<engine::Camera>()->nearClipPlane = 0.01f;

        GameObject* holder = GameObject::Create("Player");
        auto* control = holder->AddComponent<salon::Player>();
        GameObject* penObject = GameObject::Create("pen", holder->transform);
        penObject->transform->localPosition = {0, 0.05f, 0};
        GameObject::Create("penParent", penObject->transform);
        auto* tool = penObject->AddComponent<salon::Pen>();
        tool->withd = 4;
        tool->height = 4;
        tool->pens = {Solid(4, 4, engine::Color::red())};
        tool->penNormals = {Solid(4, 4, engine::Color(0.2f, 0.4f, 0.6f, 1))};
        tool->nailPen = Solid(NAIL * 2, NAIL * 2, engine::Color::red()); // covers the whole nail
        tool->nail = Solid(NAIL, NAIL, engine::Color::white());
        // The plate is every pixel but the two-pixel border, as the game's nail meshes map it.
        tool->nailMask = Solid(NAIL, NAIL, engine::Color::black());
        for (int x = 2; x < NAIL - 2; x++)
            for (int y = 2; y < NAIL - 2; y++)
                tool->nailMask->SetPixel(x, y, engine::Color::red());
        tool->hand = Solid(NAIL, NAIL, engine::Color::white());
        tool->penMaterial = engine::Material::Create(engine::ShaderKind::Lit, "Tip");
        control->pen = tool;
        flow->player = control;

        // A 1 x 1 sheet on the table under the pen.
        GameObject* sheet = GameObject::Create("contrastPaper");
        sheet->tag = salon::G::Tag::PAPER;
        sheet->layer = salon::G::Layer::PAPER;
        sheet->AddComponent<engine::MeshFilter>()->mesh = engine::MeshBuilder::Plane(1, 1);
        auto canvasMaterial = engine::Material::Create(engine::ShaderKind::Paper, "Canvas");
        canvasMaterial->SetTexture("_BaseTex", Solid(CANVAS, CANVAS, engine::Color::black()));
        canvasMaterial->SetTexture("_DecalNormalMap", Solid(CANVAS, CANVAS, FLAT));
        sheet->AddComponent<engine::MeshRenderer>()->materials = {canvasMaterial};
        sheet->AddComponent<engine::MeshCollider>();
        sheet->AddComponent<salon::Paper>()->paper = sheet;

        GameObject* row = GameObject::Create("DyeManager");
        row->transform->localPosition = {0, 0.01f, -0.3f};
        auto* manager = row->AddComponent<salon::DyeManager>();
        GameObject* pot = GameObject::Create("dyePrefab");
        pot->tag = salon::G::Tag::COLOR;
        pot->AddComponent<engine::BoxCollider>()->size = {0.08f, 0.09f, 0.08f};
        pot->AddComponent<salon::Dye>()->TipsPoint = GameObject::Create("TipsPoint", pot->transform)->transform;
        GameObject* jar = GameObject::Create("jar", pot->transform);
        jar->transform->SetSiblingIndex(0);
        jar->AddComponent<engine::MeshRenderer>()->materials = {
            engine::Material::Create(engine::ShaderKind::Transparent, "Glass"),
            engine::Material::Create(engine::ShaderKind::Lit, "DyeSurface")};
        pot->SetActive(false);
        manager->dyePrefabs = {pot};
        manager->nail = engine::Material::Create(engine::ShaderKind::Nail, "nail");
    }

    // Sets a nail design as the only one and builds its pots.
    void UseDesign(std::vector<std::string> colors, std::vector<int> counts)
    {
        salon::NailData design;
        design.id = 1;
        design.colors = std::move(colors);
        design.colorCount = std::move(counts);
        design.mixColor = "#FFFFFF";
        salon::G::dc.gd.nailDatas = {design};
        salon::G::dc.gd.Init();
        salon::LevelData level;
        level.nailDataId = 1;
        pots->InitDyeManager(level);
        Step();
    }
    salon::Dye* Pot(int i) { return pots->dyes[static_cast<size_t>(i)].Get(); }

    // A hit on the practice canvas at texture coordinate uv, as the probe would report it.
    engine::RaycastHit CanvasHit(engine::Vector2 uv)
    {
        engine::RaycastHit hit;
        hit.gameObject = paper->gameObject;
        hit.transform = paper->transform;
        hit.textureCoord = uv;
        return hit;
    }
    // Dips into pot i (skipping the dip animation's hold) and paints one canvas step at the centre.
    void DipAndPaint(int i)
    {
        pen->PenDye(Pot(i));
        pen->DrawPaper(CanvasHit({0.5f, 0.5f}));
    }
    static bool Near(engine::Color a, engine::Color b, float tolerance = 1.5f / 255.0f)
    {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    }

    salon::GameManager* gm = nullptr;
    salon::Player* player = nullptr;
    salon::Pen* pen = nullptr;
    salon::Paper* paper = nullptr;
    salon::DyeManager* pots = nullptr;
    salon::PlayUI* ui = nullptr;
};
