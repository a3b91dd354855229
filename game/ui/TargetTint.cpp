#include "game/ui/TargetTint.h"

#include "engine/GameObject.h"
#include "engine/ui/Graphic.h"
#include "game/painting/DyeManager.h"

namespace salon
{

void TargetTint::Update()
{
    auto* graphic = GetComponent<engine::Graphic>();
    // Looked up, not requested: a picture must not create a pot manager in a scene without one.
    DyeManager* dyes = engine::GameObject::FindObjectOfType<DyeManager>();
    if (!graphic || !dyes) return;
    engine::Color target = dyes->AimColor();
    target.a = 1; // pot colours carry alpha 0; the picture must not vanish
    graphic->color = target;
}

} // namespace salon
