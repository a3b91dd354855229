/*
 * Keeps one pot's colour and dose count: InitDye colours the pot, and AddCount tracks doses
 * against the need, asking DyeManager to enlarge the whole recipe when a pot goes past it.
 */
#include "game/painting/Dye.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "game/painting/DyeManager.h"

#include <string>

namespace salon
{

void Dye::InitDye(const std::string& colorValue)
{
    if (!engine::Color::TryParseHtmlString(colorValue, color))
        engine::Log::Error("dye", "{}: colour \"{}\" does not parse; the pot keeps {}", gameObject->name, colorValue,
                           engine::Color::ToHtmlRGBA(color));
    engine::Renderer* renderer = nullptr;
    if (transform->childCount() > 0) renderer = transform->GetChild(0)->gameObject->GetComponent<engine::Renderer>();
    material = renderer && renderer->materialCount() > 0 ? renderer->material(renderer->materialCount() - 1) : nullptr;
    if (material)
        material->SetColor("_BaseColor", color);
    else
        engine::Log::Error("dye", "{}: no dye surface under the pot", gameObject->name);
    // Every colour the pen takes from a pot has alpha 0; shaders ignore it.
    color.a = 0;
    // Taken here as the step for later growth, so needCount must be filled in before the call.
    needCountBase = needCount;
}

void Dye::UpdataUIText()
{
    if (!uiCountText) return;
    uiCountText->text = std::to_string(needCount - count);
    if (engine::Transform* holder = uiCountText->transform->parent()) holder->gameObject->SetActive(count != needCount);
}

void Dye::AddCount()
{
    count++;
    // With a need and batch of 3, the fourth dose fails this test; every pot then gains its batch,
    // making this need 6 and the label 2, written by SetNeedCount.
    if (count <= needCount)
    {
        UpdataUIText();
        return;
    }
    if (needCountBase <= 0) return; // a colour the recipe does not use only counts
    DyeManager* manager = GetComponentInParent<DyeManager>();
    if (!manager) manager = DyeManager::Instance();
    if (manager) manager->DyeAddNeedCount();
}

void Dye::SetNeedCount()
{
    needCount += needCountBase;
    UpdataUIText();
}

} // namespace salon
