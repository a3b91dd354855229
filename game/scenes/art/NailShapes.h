#pragma once

#include "engine/Math.h"

#include <string>
#include <vector>

// The outlines of the nail shapes, shared by the nail meshes and the shop icons (tools/make_textures).
// Plate coordinates: x across (-0.5 .. 0.5 = one plate width), z along the finger from the cuticle edge
// (NAIL_CUTICLE_Z) to the free edge.
namespace salon::art
{

inline constexpr float NAIL_CUTICLE_Z = -0.6f;

// The nail shape names, in shop order.
const std::vector<std::string>& NailShapeNames();
bool IsNailShape(const std::string& shapeName);

// The free edge's z of the shape (the round one for an unknown name).
float NailTipZ(const std::string& shapeName);

// The plate's extent across at a fraction t of its length (0 = cuticle, 1 = free edge): left and right x.
// Every shape is convex, so one interval per row.
struct NailRow
{
    float left = 0, right = 0;
};
NailRow NailOutlineRow(const std::string& shapeName, float t);

// The closed outline as a polygon (x, z), counter-clockwise seen from above, `rows` points per side.
std::vector<engine::Vector2> NailOutline(const std::string& shapeName, int rows = 48);

// Height of the plate's top above its bottom at (s across 0..1, t along 0..1), in plate widths.
float NailCrown(float s, float t);

} // namespace salon::art
