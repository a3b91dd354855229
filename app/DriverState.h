#pragma once

#include "engine/Json.h"

#include <optional>
#include <string>

namespace engine
{
class GameObject;
namespace ui
{
class RaycastTargets;
}
} // namespace engine

namespace salon
{

class Driver;

// The game as the QA driver's `state` reports it: what a player could see or know. Fields of parts of
// the game that are not in the scene are left out.
// `withSwatches` false leaves out the swatches, which cost far more than the rest (the bot polls every frame).
engine::Json GameState(bool withSwatches = true);

// Why a player could not press this UI element now ("is not interactable", "is covered by \"plane\""), or
// nullopt when a press at its centre reaches it.
std::optional<std::string> WhyNotPressable(const engine::GameObject& element);
// The same against targets gathered once, for asking about many elements.
std::optional<std::string> WhyNotPressable(const engine::GameObject& element,
                                           const engine::ui::RaycastTargets& targets);

// Commands beyond the basic set (autoplay and others); nullopt when `name` is not one of them.
std::optional<engine::Json> HandleExtraCommand(Driver& driver, const std::string& name, const engine::Json& cmd);

} // namespace salon
