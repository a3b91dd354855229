#pragma once

#include "engine/ui/LayoutGroup.h"

namespace engine
{

// A row: children left to right in child order, each at its own size, `spacing` apart.
class HorizontalLayoutGroup : public LayoutGroup
{
public:
    float spacing = 0; // canvas units between neighbours

    void Layout() override;
};

} // namespace engine
