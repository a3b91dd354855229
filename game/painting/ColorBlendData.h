#pragma once

#include "engine/Component.h"

#include <vector>

namespace salon
{

// On a sample nail of the recipe tool: the doses of each colour that made it.
class ColorBlendData : public engine::Component
{
public:
    std::vector<int> colorCount; // doses per colour, in the tool's colour order

    // Appends all of count.
    void SetColorBlendData(const std::vector<int>& count);
};

} // namespace salon
