#include "game/scenes/Builders.h"

namespace salon::scenes
{

// Filled in as this part of the play scene lands.
void BuildSettings(engine::Scene&) {}

} // namespace salon::scenes
