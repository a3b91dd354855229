// Materials of the art: one function per look, so every builder that shows glass or skin shows the same.
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/scenes/art/Art.h"

#include <algorithm>

namespace salon::art
{

namespace
{
// How far towards the viewer the light of a body filled with colour turns: a dyed felt tip a little; a liquid,
// lit through its glass from every side, nearly all the way (a tipped cup shows only its underside).
constexpr float TIP_VIEW_LIT = 0.5f;
constexpr float LIQUID_VIEW_LIT = 0.85f;
} // namespace

std::shared_ptr<engine::Material> PenTipMaterial()
{
    // A shared asset, like the pen templates that hold it: the pen recolours it in place.
    static const std::shared_ptr<engine::Material> tip = []
    {
        auto m = engine::Material::Create(engine::ShaderKind::Nail, "penMaterial");
        m->SetColor("_BaseColor", engine::Color::black());
        m->SetFloat("_ViewLit", TIP_VIEW_LIT); // a pen leaning away still shows the dye it holds
        return m;
    }();
    return tip;
}

std::shared_ptr<engine::Material> LitMaterial(const std::string& name, Color color)
{
    auto m = engine::Material::Create(engine::ShaderKind::Lit, name);
    m->SetColor("_Color", color);
    m->SetColor("_BaseColor", color);
    return m;
}

std::shared_ptr<engine::Material> GlassMaterial(const std::string& name)
{
    auto m = engine::Material::Create(engine::ShaderKind::Transparent, name);
    m->SetColor("_Color", palette::GLASS);
    m->renderQueue = engine::DefaultRenderQueue(engine::ShaderKind::Transparent);
    return m;
}

std::shared_ptr<engine::Material> CanvasMaterial(std::shared_ptr<engine::Texture> base,
                                                 std::shared_ptr<engine::Texture> normal)
{
    auto m = engine::Material::Create(engine::ShaderKind::Paper, "canvas");
    m->SetColor("_Color", engine::Color::white());
    m->SetTexture("_BaseTex", std::move(base));
    m->SetTexture("_DecalNormalMap", std::move(normal));
    return m;
}

std::shared_ptr<engine::Material> DesignNailMaterial(const std::string& name)
{
    auto m = engine::Material::Create(engine::ShaderKind::Nail, name);
    m->SetColor("_BaseColor", engine::Color::white());
    return m;
}

std::shared_ptr<engine::Material> PaintedNailMaterial()
{
    auto m = engine::Material::Create(engine::ShaderKind::Nail, "nailPainted");
    m->SetColor("_BaseColor", engine::Color::white());
    m->SetMainTexture(ScenePaintTextures().nail);
    return m;
}

std::shared_ptr<engine::Material> PaintableSkinMaterial(Color skin)
{
    auto m = LitMaterial("handSkin", skin);
    m->SetMainTexture(ScenePaintTextures().hand);
    m->SetFloat("_PaintLayer", 1); // paint on the skin shows its own colour
    return m;
}

std::shared_ptr<engine::Material> LiquidMaterial(const std::string& name, Color color)
{
    auto m = engine::Material::Create(engine::ShaderKind::Liquid, name);
    float h = 0, s = 0, v = 0;
    Color::RGBToHSV(color, h, s, v);
    m->SetColor("_Color", color);
    m->SetColor("_TopColor", Color::HSVToRGB(h, std::max(0.0f, s - 0.4f), v));
    m->SetColor("_TransitionColor", Color::HSVToRGB(h, s - 0.2f, v));
    // Until the liquid component writes the surface, show the whole body.
    m->SetFloat("_Height", 1000.0f);
    m->SetFloat("_TransitionDistance", 999.9f);
    m->SetFloat("_ViewLit", LIQUID_VIEW_LIT); // a tipped cup's liquid, turned away from the viewer, keeps its colour
    return m;
}

} // namespace salon::art
