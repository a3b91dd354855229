#pragma once

#include "engine/Json.h"

#include <optional>
#include <string>

namespace salon
{

class Driver;

// The game as the QA driver's `state` reports it: what a player could see or know. Fields of parts of
// the game that are not in the scene are left out.
engine::Json GameState();

// Commands beyond the basic set (autoplay and others); nullopt when `name` is not one of them.
std::optional<engine::Json> HandleExtraCommand(Driver& driver, const std::string& name, const engine::Json& cmd);

} // namespace salon
