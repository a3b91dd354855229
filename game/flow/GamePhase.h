#pragma once

#include <cstdint>

namespace salon
{

// Where a level stands; the level controller's `gp`. Only Prepare..GameOver are ever entered.
enum class GamePhase : int32_t
{
    Prepare = 0,   // scene set up, start screen shown, waiting for the start button
    Start = 1,     // declared; never entered
    Play = 2,      // painting with the pen; touch input is live
    Contrast = 3,  // the painted result is shown beside the target and scored
    Dump = 4,      // pouring dyes into the bottle
    DrawNail = 5,  // painting the nail with the poured mix; touch input is live
    GameOver = 6,  // the level has ended; further ends are ignored
    DoNothing = 7, // declared; never entered
};

} // namespace salon
