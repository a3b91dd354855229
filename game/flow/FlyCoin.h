#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace salon
{

// One coin of the coin flight (GameManager::FlyCoins), on the coin template under the "Canvas".
class FlyCoin : public engine::Component
{
public:
    engine::Vector3 startPos{0, 0, 0}; // screen px where this coin's flight starts (set by the flight)
    float range = 100.0f;              // half-width (px) of the random scatter added to the start, x and y
};

} // namespace salon
