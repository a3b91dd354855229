#pragma once

#include <cstdint>

namespace salon
{

// What a level asks of the player (LevelData::gameType).
enum class GameType : int32_t
{
    Normal = 0, // paint the practice paper from the pots; next ends the level
    Game1 = 1,  // as Normal, then pouring, nail painting and the settlement
    Game2 = 2,  // paint a page seen from above; a redraw turns to a fresh page
    Game3 = 3,  // a customer holds out a hand; paint her nail; she reacts and the share panel pays
    Game4 = 4,  // pouring from the start, then nail painting and the settlement
};

inline constexpr int GAME_TYPE_COUNT = 5;

} // namespace salon
