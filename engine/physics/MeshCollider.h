#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace engine
{

class Mesh;
struct MeshRayData;

// The triangles of a mesh in the object's local space; a hit reports the texture coordinate interpolated
// from the hit triangle's uvs. Triangles are hit from both sides. The search data (a bounding volume
// tree) is built at the first cast and kept with the mesh's arrays until they change.
class MeshCollider : public Collider
{
public:
    std::shared_ptr<Mesh> sharedMesh; // null: the mesh of the object's MeshFilter

    Bounds bounds() const override;
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const override;

    // The mesh cast against (sharedMesh, else the MeshFilter's), null when there is none.
    std::shared_ptr<Mesh> GetMesh() const;

private:
    const MeshRayData* Data(const std::shared_ptr<Mesh>& mesh) const;
};

} // namespace engine
