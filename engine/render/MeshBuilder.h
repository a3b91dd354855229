#pragma once

#include "engine/Math.h"

#include <memory>
#include <vector>

namespace engine
{

class Mesh;

// Procedural meshes, centred on the origin unless said otherwise, with normals, uvs and bounds.
// Segment counts below the minimum a shape needs are raised to it.
class MeshBuilder
{
public:
    // A width x height rectangle in the XY plane facing -Z (towards a camera looking along +Z);
    // uv (0, 0) at the bottom left.
    static std::shared_ptr<Mesh> Quad(float width = 1, float height = 1);
    // A width x depth rectangle in the XZ plane facing +Y, subdivided; uv u along +X, v along +Z.
    static std::shared_ptr<Mesh> Plane(float width = 1, float depth = 1, int subdivisionsX = 1, int subdivisionsZ = 1);
    // A box of the given size with flat faces, each face's uvs over 0..1.
    static std::shared_ptr<Mesh> Box(Vector3 size = {1, 1, 1});
    // A sphere around the Y axis; u around (from +X towards +Z), v from the bottom pole (0) to the top (1).
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 48, int rings = 24);
    // A cylinder along Y from -height/2 to height/2, with caps unless `caps` is false.
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1, int segments = 48, bool caps = true);
    // Revolves a profile of (radius, height) points, listed from the bottom up, around the Y axis, `segments`
    // times around. Normals are smooth around and along the profile (the outside lies to the right of the
    // profile's direction of travel, radius to the right); a point given twice makes a crease there. u runs
    // around, v along the profile by arc length. A point of radius 0 closes the surface there.
    static std::shared_ptr<Mesh> Lathe(const std::vector<Vector2>& profile, int segments = 48);
    // A superellipsoid filling a box of `size`: exponent 1 is round, small ones boxy (about 0.2 looks like a
    // rounded box), 2 pointed; clamped to [0.05, 2]. Smooth normals.
    static std::shared_ptr<Mesh> Superellipsoid(Vector3 size, float exponentAround = 0.2f, float exponentUp = 0.2f,
                                                int segments = 48, int rings = 32);
    // A box with edges rounded by `radius` (clamped to half the smallest side).
    static std::shared_ptr<Mesh> RoundedBox(Vector3 size, float radius, int cornerSegments = 6);
    // A capsule along Y: total height `height` (at least 2 * radius).
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2, int segments = 48, int rings = 12);
};

} // namespace engine
