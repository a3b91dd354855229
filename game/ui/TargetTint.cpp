#include "game/ui/TargetTint.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/painting/DyeManager.h"

namespace salon
{

void TargetTint::Update()
{
    auto* graphic = GetComponent<engine::Graphic>();
    DyeManager* dyes = DyeManager::Instance();
    if (!graphic || !dyes) return;
    engine::Color target = dyes->AimColor();
    target.a = 1; // pot colours carry alpha 0; the picture must not vanish
    graphic->color = target;
}

} // namespace salon
