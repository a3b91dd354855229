#pragma once

#include "platform/GLObjects.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine
{
class Mesh;
}

namespace platform
{

// One vertex as our mesh programs read it (attribute locations in Shaders.h).
struct MeshVertex
{
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// Points the bound vertex array's attributes at a bound buffer of MeshVertex.
void SetMeshVertexLayout();

// A mesh as the GPU holds it: interleaved vertices and every submesh's triangles in one index buffer.
struct GpuMesh
{
    struct Range
    {
        GLsizei first = 0; // index offset
        GLsizei count = 0; // indices
    };
    GLVertexArray vertexArray;
    GLBuffer vertices;
    GLBuffer indices;
    std::vector<Range> subMeshes;
};

// GPU copies of engine meshes, uploaded on first use and again whenever a mesh's arrays change; copies of a mesh
// that share its arrays share one upload. Entries of arrays that died are dropped by Prune (new arrays at a dead
// one's address are never mistaken for it).
class MeshCache
{
public:
    // Null for a mesh without vertices or triangles.
    const GpuMesh* Get(const std::shared_ptr<engine::Mesh>& mesh);
    void Prune();
    size_t size() const { return entries.size(); }

private:
    struct Entry
    {
        std::weak_ptr<const void> arrays;       // the mesh's shared arrays (Mesh::sharedArrays)
        static constexpr uint64_t NONE = ~0ull; // nothing uploaded yet
        uint64_t version = NONE;                // their arraysVersion when uploaded
        std::unique_ptr<GpuMesh> gpu;
    };
    static void Upload(const engine::Mesh& mesh, GpuMesh& gpu);

    std::unordered_map<const void*, Entry> entries;
};

} // namespace platform
