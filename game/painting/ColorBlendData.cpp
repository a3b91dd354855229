/*
 * Appends doses, so a second call extends the recipe.
 */
#include "game/painting/ColorBlendData.h"

namespace salon
{

void ColorBlendData::SetColorBlendData(const std::vector<int>& count)
{
    colorCount.insert(colorCount.end(), count.begin(), count.end());
}

} // namespace salon
