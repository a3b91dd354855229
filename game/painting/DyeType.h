#pragma once

#include <cstdint>

namespace salon
{

// Kind of a pouring vessel (DumpDye::dyeType). Recorded only; no logic reads it.
enum class DyeType : int32_t
{
    Normal = 0,
    Empty = 1,
};

} // namespace salon
