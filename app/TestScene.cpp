#include "app/TestScene.h"

#include "app/SceneParts.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"

namespace salon
{

namespace
{

using namespace test_scene;
using namespace scene_parts;

// Paints one more column of its texture each frame, so every frame uploads a new rectangle.
class StripePainter : public engine::Component
{
public:
    std::shared_ptr<engine::Texture> texture; // set by the builder

protected:
    void Update() override
    {
        if (!texture || column >= texture->width()) return;
        // Painted colours carry alpha 0, as the game's do: the picture must not depend on it.
        for (int y = 0; y < texture->height(); y++)
            texture->SetPixel(column, y, ColorOf(STRIPE_PAINT, 0.0f));
        texture->Apply();
        column++;
    }

private:
    int column = 0; // the next column to paint
};

void Build(engine::Scene&)
{
    // A camera 6 units in front of the origin, looking along +Z: at 540 x 960 one unit at z = 0 spans about
    // 138.6 pixels and the origin is the screen's centre.
    CreateMainCamera({0.1f, 0.1f, 0.1f, 1});

    // The sky: a gradient quad behind everything that overfills the view.
    auto sky = engine::Material::Create(engine::ShaderKind::Sky, "sky");
    sky->SetColor("_Top", ColorOf(SKY_TOP));
    sky->SetColor("_Bottom", ColorOf(SKY_BOTTOM));
    MeshObject("sky", engine::MeshBuilder::Quad(32, 56), sky, {0, 0, 40});

    auto lit = engine::Material::Create(engine::ShaderKind::Lit, "sphere");
    lit->SetColor(ColorOf(SPHERE_COLOR));
    MeshObject("sphere", engine::MeshBuilder::Sphere(1.0f, 64, 32), lit, {0, 1.5f, 0});

    auto texture = engine::Texture::Create(STRIPE_TEXELS, STRIPE_TEXELS, ColorOf(STRIPE_BASE, 0.0f));
    texture->name = "stripes";
    texture->filterMode = engine::FilterMode::Point;
    auto unlit = engine::Material::Create(engine::ShaderKind::Unlit, "stripes");
    unlit->SetMainTexture(texture);
    engine::GameObject* board = MeshObject("stripes", engine::MeshBuilder::Quad(2, 2), unlit, {0, -1.2f, 0});
    board->AddComponent<StripePainter>()->texture = texture;

    // The UI: at 540 x 960 the canvas scale is 0.5, so canvas units are two screen pixels.
    engine::GameObject* canvasObject = engine::ui::CreateUIObject("Canvas");
    canvasObject->AddComponent<engine::Canvas>();

    engine::GameObject* bar = engine::ui::CreateUIObject("fillBar", canvasObject->transform);
    auto* barRect = engine::ui::GetRectTransform(bar);
    barRect->SetSizeDelta({600, 80});
    barRect->SetAnchoredPosition({0, -700});
    auto* image = bar->AddComponent<engine::Image>();
    image->color = ColorOf(BAR_COLOR);
    image->type = engine::Image::Type::Filled;
    image->fillMethod = engine::Image::FillMethod::Horizontal;
    image->fillAmount = 0.5f;

    engine::GameObject* label = engine::ui::CreateUIObject("label", canvasObject->transform);
    auto* labelRect = engine::ui::GetRectTransform(label);
    labelRect->SetSizeDelta({800, 100});
    labelRect->SetAnchoredPosition({0, 800});
    auto* text = label->AddComponent<engine::Text>();
    text->text = "Colour Salon";
    text->fontSize = 64;
    text->bold = true;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->color = ColorOf(TEXT_COLOR);
}

} // namespace

void RegisterTestScene()
{
    engine::SceneManager::Register("TestScene", Build);
}

} // namespace salon
