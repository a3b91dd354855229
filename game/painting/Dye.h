#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <memory>
#include <string>

namespace engine
{
class Material;
class Text;
class Transform;
} // namespace engine

namespace salon
{

// One dye pot: its colour, the doses the recipe needs and those registered, and the counter label over it.
class Dye : public engine::Component
{
public:
    engine::Color color = engine::Color::white(); // parsed from the design; alpha 0 once the pot is coloured
    std::shared_ptr<engine::Material> material;   // the dye surface: last material of child 0's renderer
    engine::Ref<engine::Transform> TipsPoint;     // scene: where the counter label goes
    int count = 0;                                // doses registered into the blend (Game3)
    int needCount = 0;                            // doses the recipe needs now
    int needCountBase = 0;                        // doses of one recipe batch (the configured count)
    engine::Ref<engine::Text> uiCountText;        // counter label, attached by the HUD; may be empty

    // Parses colorValue, colours the dye surface and takes needCount (set by the caller) as the batch.
    void InitDye(const std::string& colorValue);
    // Label = needCount - count; its parent shown exactly while count differs from needCount.
    void UpdataUIText();
    // One more dose; past the need, every pot's need grows by a batch.
    void AddCount();
    // needCount += needCountBase, then the label.
    void SetNeedCount();
};

} // namespace salon
