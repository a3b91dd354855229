#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace engine
{

// A directional light shining along its transform's forward (+Z).
class Light : public Component
{
public:
    Color color = Color::white();
    float intensity = 1.0f;
    // Light every lit surface gets from all sides, shared by the scene.
    static inline Color ambient{0.35f, 0.35f, 0.38f, 1.0f};

    Vector3 direction() const;
    // Enabled lights on active objects, in creation order.
    static std::vector<Light*> allLights();
};

} // namespace engine
