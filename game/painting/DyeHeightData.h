#pragma once

namespace salon
{

// Fill record of one pouring cup, in bottle level units (the bottle is full at 0.1).
struct DyeHeightData
{
    float aimHeight = 0; // the cup's share of the full bottle: its doses / all doses x 0.1
    float curHeight = 0; // poured so far from this cup; not capped, so it may pass aimHeight
};

} // namespace salon
