/*
 * Computes the height missing from the safe area once, in Awake, and applies that one number to
 * both the panel's top offset and the strip's height.
 */
#include "game/ui/SafeArea_All.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"

namespace salon
{

void SafeArea_All::Awake()
{
    safeArea = engine::Screen::safeArea;
    const float inset = static_cast<float>(engine::Screen::height) - safeArea.height;
    safeAreaHeight = inset;

    // Offsets are canvas units, the inset screen pixels: a scaled canvas would otherwise cut too little.
    engine::Transform* root = transform->root();
    const engine::Canvas* canvas = root->gameObject->GetComponent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    // A 2400 px screen with a 2280 px safe area at scale 1.5 gives 120 px, so 80 units; a zero
    // scale keeps pixels rather than dividing by zero.
    const float insetUnits = scale > 0 ? inset / scale : inset;

    if (engine::RectTransform* rect = engine::ui::GetRectTransform(gameObject))
    {
        rect->SetOffsetMin({0, 0});
        // Negative y moves the top edge down from its anchor.
        rect->SetOffsetMax({0, -insetUnits});
    }
    else
    {
        engine::Log::Warning("ui", "SafeArea_All on {} needs a RectTransform", gameObject->name);
    }

    // The first match returns, so the warning below means no direct child has the name.
    for (int i = 0; i < root->childCount(); i++)
    {
        engine::GameObject* child = root->GetChild(i)->gameObject;
        if (child->name != "Safe_Image") continue;
        if (engine::RectTransform* strip = engine::ui::GetRectTransform(child)) strip->SetSizeDelta({0, insetUnits});
        return;
    }
    engine::Log::Warning("ui", "SafeArea_All: the canvas {} has no direct child \"Safe_Image\"",
                         root->gameObject->name);
}

} // namespace salon
