#pragma once

namespace engine
{
class Transform;
}

namespace salon
{
class ShopPanel;
class UnlockPlane;
} // namespace salon

// The two panels of the services part of the play scene, as BuildServices makes them under the "Canvas"
// (also used by tests that want the scene's structure without the whole scene).
namespace salon::scenes
{
UnlockPlane* BuildUnlockPlane(engine::Transform* canvas); // "unlockPlane", its root "plane" inactive
ShopPanel* BuildShopPanel(engine::Transform* canvas);     // "shopPanel", its root "panel" inactive
} // namespace salon::scenes
