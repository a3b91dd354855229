#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine
{
class Camera;
}

namespace salon
{

// A small window on the customer's face while her hand is painted and judged in Game3: the painting view
// looks down at her hand, and her bounce, cheer or angry shake would otherwise play out of sight.
class CustomerView : public engine::Component
{
public:
    engine::Ref<engine::Camera> view; // the inset camera (its rect is the window); on while she can react

protected:
    void LateUpdate() override;
};

} // namespace salon
