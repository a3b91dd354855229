#pragma once

namespace salon
{

// How PlayerMove reads a drag: against the touch start like a knob, or against the previous event.
enum class MoveType
{
    Rocker = 0,
    Rrag = 1,
};

} // namespace salon
