#pragma once

#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine
{

struct MeshRayData;

// Vertex arrays and triangle lists, kept on the CPU. Triangles index the vertex arrays, three indices each,
// CLOCKWISE seen from the front: in our left-handed space (+X right, +Y up, +Z forward) the outward normal
// is then cross(b - a, c - a). The screen keeps the winding, so the renderer culls with front face = CW.
// A mesh has one or more submeshes (triangle lists); a renderer draws submesh i with its material i.
//
// Every change bumps `version`, so the renderer re-uploads and mesh colliders rebuild their search data.
// Optional arrays (normals, uvs, colors) count only when they have one entry per vertex.
//
// A copy shares the arrays until either mesh changes: the builders hand out copies of the meshes they keep,
// and most copies are only drawn or appended to another mesh.
class Mesh
{
public:
    std::string name; // for logs

    Mesh() = default;
    Mesh(const Mesh&) = default; // no moves: a moved-from mesh would have no arrays (a copy costs a pointer)
    Mesh& operator=(const Mesh&) = default;

    const std::vector<Vector3>& vertices() const { return data->positions; }
    const std::vector<Vector3>& normals() const { return data->normals; }
    const std::vector<Vector2>& uv() const { return data->uvs; }
    const std::vector<Color>& colors() const { return data->colors; }
    int vertexCount() const { return static_cast<int>(data->positions.size()); }
    bool hasNormals() const { return !data->positions.empty() && data->normals.size() == data->positions.size(); }
    bool hasUV() const { return !data->positions.empty() && data->uvs.size() == data->positions.size(); }
    bool hasColors() const { return !data->positions.empty() && data->colors.size() == data->positions.size(); }

    // Setting fewer vertices than the triangles use drops those triangles with a log line.
    void SetVertices(std::vector<Vector3> values);
    void SetNormals(std::vector<Vector3> values);
    void SetUV(std::vector<Vector2> values);
    void SetColors(std::vector<Color> values);

    int subMeshCount() const { return static_cast<int>(data->subMeshes.size()); }
    // Grows or shrinks the list of submeshes (at least one).
    void SetSubMeshCount(int count);
    // Triangles of one submesh (three indices each). Triangles with an index beyond the vertices, and a
    // trailing partial triangle, are dropped with a log line. A submesh beyond the count is added.
    void SetTriangles(std::vector<uint32_t> indices, int subMesh = 0);
    // Submesh 0, or another; empty for a submesh that does not exist.
    const std::vector<uint32_t>& triangles(int subMesh = 0) const;
    // The number of triangles over all submeshes.
    int triangleCount() const;

    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals. Vertices that share
    // a position but not an index stay separate (seams keep their own normals).
    void RecalculateNormals();
    void RecalculateBounds();
    // Local-space box around the vertices; kept current by SetVertices.
    const Bounds& bounds() const { return data->box; }

    // Bumped by every change; starts at 1.
    uint64_t version() const { return changeVersion; }
    // A number unique to this mesh for the process's lifetime (a copy gets its own): with `version` it names
    // the mesh's content, where an address may be a dead mesh's.
    uint64_t id() const { return uniqueId.value; }
    // For code that edits in several steps and wants one bump: callers of the setters never need it.
    void MarkChanged() { changeVersion++; }
    void Clear();

    // A mesh collider's search tree of these arrays: made once for all the copies that share them (a level
    // load makes new copies of the same meshes), dropped by any change.
    const std::shared_ptr<const MeshRayData>& rayData() const { return data->rays; }
    void SetRayData(std::shared_ptr<const MeshRayData> rays) const { data->rays = std::move(rays); }
    // The arrays shared with this mesh's copies, and a count of their changes: a renderer uploads them once for
    // all the copies.
    std::weak_ptr<const void> sharedArrays() const { return data; }
    uint64_t arraysVersion() const { return data->edits; }

private:
    struct Arrays
    {
        std::vector<Vector3> positions;
        std::vector<Vector3> normals;
        std::vector<Vector2> uvs;
        std::vector<Color> colors;
        std::vector<std::vector<uint32_t>> subMeshes{1};
        Bounds box;
        std::shared_ptr<const MeshRayData> rays; // made from the arrays above
        uint64_t edits = 0;                      // bumped by every change
    };
    // Before every change: arrays of this mesh's own.
    Arrays& Edit();

    std::shared_ptr<Arrays> data = std::make_shared<Arrays>(); // never null
    uint64_t changeVersion = 1;
    struct UniqueId
    {
        uint64_t value = Next();
        UniqueId() = default;
        UniqueId(const UniqueId&) : value(Next()) {}
        UniqueId& operator=(const UniqueId&)
        {
            value = Next();
            return *this;
        }
        static uint64_t Next();
    } uniqueId;
};

} // namespace engine
