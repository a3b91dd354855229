/*
 * Gives a sheet its own canvas textures and keeps a colour for each pixel. InitPaper clones the
 * material's textures and fills the sheet with white. After that, single-pixel changes collect in
 * `colors` and reach the texture when Apply is called, while ChangeColor with one colour writes at
 * once and drops what was collected.
 */
#include "game/painting/Paper.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"

namespace salon
{

void Paper::Awake()
{
    InitPaper();
}

void Paper::InitPaper()
{
    engine::GameObject* target = paper ? paper.Get() : gameObject;
    engine::Renderer* renderer = target->GetComponent<engine::SkinnedMeshRenderer>();
    if (!renderer) renderer = target->GetComponent<engine::MeshRenderer>();
    material = renderer && renderer->materialCount() > 0 ? renderer->material(0) : nullptr;
    if (!material)
    {
        engine::Log::Error("paper", "{}: \"{}\" has no canvas material", gameObject->name, target->name);
        return;
    }
    // This scene's own copies: what the pen writes lasts only as long as the scene, so no stroke or relief
    // of an earlier level shows on a fresh sheet.
    if (auto base = material->GetTexture("_BaseTex")) curTextrue = base->Clone();
    if (auto normal = material->GetTexture("_DecalNormalMap")) normalTexture = normal->Clone();
    material->SetTexture("_BaseTex", curTextrue);
    material->SetTexture("_DecalNormalMap", normalTexture);
    if (!curTextrue)
    {
        engine::Log::Error("paper", "{}: the canvas material has no \"_BaseTex\"", gameObject->name);
        return;
    }
    if (!normalTexture)
        engine::Log::Warning("paper", "{}: the canvas has no \"_DecalNormalMap\"", gameObject->name);
    else if (normalTexture->width() != curTextrue->width() || normalTexture->height() != curTextrue->height())
        engine::Log::Warning("paper", "{}: \"_DecalNormalMap\" is {} x {}, \"_BaseTex\" {} x {}", gameObject->name,
                             normalTexture->width(), normalTexture->height(), curTextrue->width(),
                             curTextrue->height());

    width = curTextrue->width();
    height = curTextrue->height();
    ChangeColor(engine::Color::white());
}

void Paper::ChangeColor(engine::Color color)
{
    fillColor = color;
    // An empty buffer stands for a sheet of one colour, fillColor, which Apply relies on.
    colors.clear();
    colors.shrink_to_fit();
    if (!curTextrue) return;
    curTextrue->Fill(color); // the same bytes as Apply's SetPixels of one colour, without the conversions
    curTextrue->Apply();
}

void Paper::ChangeColor(int i, int j, engine::Color color)
{
    // Pixels off the sheet are ignored, so a stroke may run over the edge.
    if (i < 0 || j < 0 || i >= width || j >= height) return;
    // The buffer is made on the first pixel change and starts as fillColor, so untouched pixels
    // keep the sheet's colour.
    if (colors.empty()) colors.assign(static_cast<size_t>(width) * static_cast<size_t>(height), fillColor);
    // Rows follow one another: at width 512, pixel (3, 2) is entry 1027.
    colors[static_cast<size_t>(i) + static_cast<size_t>(j) * static_cast<size_t>(width)] = color;
}

void Paper::Apply()
{
    if (!curTextrue) return;
    if (colors.empty())
        curTextrue->Fill(fillColor);
    else
        curTextrue->SetPixels(colors);
    curTextrue->Apply();
}

} // namespace salon
