#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine
{

// A grid of equal cells filled row by row from the top left, in child order. Children take the cell size.
class GridLayoutGroup : public LayoutGroup
{
public:
    Vector2 cellSize{100, 100}; // canvas units
    Vector2 spacing{0, 0};      // canvas units between cells
    int constraintCount = 0;    // columns; 0: as many as fit the width

    void Layout() override;
};

} // namespace engine
