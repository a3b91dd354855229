/*
 * Places children in equal cells, settling the column count first, then the rows, then the aligned
 * origin of the whole block.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void GridLayoutGroup::Layout()
{
    const std::optional<Vector2> inner = InnerSize();
    if (!inner) return;
    auto children = LayoutChildren();
    if (children.empty()) return;
    float innerWidth = inner->x;
    float innerHeight = inner->y;
    int count = static_cast<int>(children.size());
    int columns = constraintCount;
    if (columns <= 0)
    {
        float step = cellSize.x + spacing.x;
        // The last column needs no gap after it, so one spacing is added to the width: 320 wide
        // with cells of 100 and gaps of 10 gives 330 / 110 = 3 columns.
        columns = step > 0 ? Mathf::FloorToInt((innerWidth + spacing.x) / step) : count;
    }
    // At least one column keeps the divisions below valid.
    columns = std::clamp(columns, 1, count);
    // Rounds up: 7 children in 3 columns take 3 rows.
    int rows = (count + columns - 1) / columns;
    float blockWidth = static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x;
    float blockHeight = static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y;
    Vector2 align = AlignmentFraction();
    Vector2 origin(padding.left + (innerWidth - blockWidth) * align.x,
                   padding.top + (innerHeight - blockHeight) * align.y);
    for (int i = 0; i < count; i++)
    {
        Vector2 cell(static_cast<float>(i % columns), static_cast<float>(i / columns));
        Place(*children[static_cast<size_t>(i)], origin + cell * (cellSize + spacing), cellSize);
    }
}

} // namespace engine
