/*
 * Edits a mesh's vertex arrays and triangle lists, which copies share until one of them changes.
 * The setters write through Edit(), which gives this mesh arrays of its own, drops the ray data
 * and counts the edit; they then bump the mesh's version. Indices are checked against the vertices
 * present at that moment, so set vertices before triangles.
 */
#include "engine/render/Mesh.h"

#include "engine/Log.h"

#include <algorithm>
#include <atomic>

namespace engine
{

namespace
{

// triangles() returns a reference, so its empty result has to outlive the call.
const std::vector<uint32_t> NO_TRIANGLES;

// Atomic, so meshes made on different threads still get different ids.
std::atomic<uint64_t> nextMeshId{1};

} // namespace

uint64_t Mesh::UniqueId::Next()
{
    return nextMeshId++;
}

Mesh::Arrays& Mesh::Edit()
{
    // Copy on write: the other owners keep the old arrays. Weak pointers from sharedArrays() do
    // not count as owners and force no copy.
    if (data.use_count() > 1) data = std::make_shared<Arrays>(*data);
    data->rays.reset(); // made from the arrays as they were
    data->edits++;
    return *data;
}

void Mesh::SetVertices(std::vector<Vector3> values)
{
    Arrays& a = Edit();
    a.positions = std::move(values);
    const uint32_t count = static_cast<uint32_t>(a.positions.size());
    for (auto& list : a.subMeshes)
    {
        // Lists that still fit are left untouched, which is the usual case when vertices only
        // move.
        if (std::all_of(list.begin(), list.end(), [count](uint32_t i) { return i < count; })) continue;
        std::vector<uint32_t> kept;
        // Drops whole triangles to keep the list in threes: with 3 vertices left, {0,1,2, 1,2,3}
        // becomes {0,1,2} and one triangle is reported.
        for (size_t t = 0; t + 2 < list.size(); t += 3)
            if (list[t] < count && list[t + 1] < count && list[t + 2] < count)
                kept.insert(kept.end(), {list[t], list[t + 1], list[t + 2]});
        Log::Warning("mesh", "\"{}\": {} vertices drop {} triangles that used more", name, count,
                     (list.size() - kept.size()) / 3);
        list = std::move(kept);
    }
    // This bumps the version too when there are vertices, so one call can raise it by two: compare
    // versions for equality, don't count steps.
    RecalculateBounds();
    changeVersion++;
}

void Mesh::SetNormals(std::vector<Vector3> values)
{
    Edit().normals = std::move(values);
    changeVersion++;
}

void Mesh::SetUV(std::vector<Vector2> values)
{
    Edit().uvs = std::move(values);
    changeVersion++;
}

void Mesh::SetColors(std::vector<Color> values)
{
    Edit().colors = std::move(values);
    changeVersion++;
}

void Mesh::SetSubMeshCount(int count)
{
    Edit().subMeshes.resize(static_cast<size_t>(std::max(1, count)));
    changeVersion++;
}

void Mesh::SetTriangles(std::vector<uint32_t> indices, int subMesh)
{
    if (subMesh < 0)
    {
        Log::Error("mesh", "\"{}\": submesh {} does not exist; triangles ignored", name, subMesh);
        return;
    }
    Arrays& a = Edit();
    // Submeshes skipped over are added empty: setting submesh 3 on a mesh with one leaves 1 and 2
    // without triangles.
    if (static_cast<size_t>(subMesh) >= a.subMeshes.size()) a.subMeshes.resize(static_cast<size_t>(subMesh) + 1);
    const uint32_t count = static_cast<uint32_t>(a.positions.size());
    // Rounds down to whole triangles. With 4 vertices, {0,1,2, 2,3,4, 0} has 6 usable indices; the
    // second triangle fails on index 4, so 3 are kept and 4 of 7 reported dropped.
    size_t usable = indices.size() - indices.size() % 3;
    bool valid = usable == indices.size() &&
                 std::all_of(indices.begin(), indices.end(), [count](uint32_t i) { return i < count; });
    if (!valid)
    {
        std::vector<uint32_t> kept;
        for (size_t t = 0; t < usable; t += 3)
            if (indices[t] < count && indices[t + 1] < count && indices[t + 2] < count)
                kept.insert(kept.end(), {indices[t], indices[t + 1], indices[t + 2]});
        Log::Warning("mesh", "\"{}\": {} of {} indices dropped (beyond {} vertices or a partial triangle)", name,
                     indices.size() - kept.size(), indices.size(), count);
        indices = std::move(kept);
    }
    a.subMeshes[static_cast<size_t>(subMesh)] = std::move(indices);
    changeVersion++;
}

const std::vector<uint32_t>& Mesh::triangles(int subMesh) const
{
    if (subMesh < 0 || static_cast<size_t>(subMesh) >= data->subMeshes.size()) return NO_TRIANGLES;
    return data->subMeshes[static_cast<size_t>(subMesh)];
}

int Mesh::triangleCount() const
{
    size_t count = 0;
    for (auto& list : data->subMeshes)
        count += list.size() / 3;
    return static_cast<int>(count);
}

void Mesh::RecalculateNormals()
{
    const std::vector<Vector3>& positions = data->positions;
    std::vector<Vector3> sums(positions.size(), Vector3(0, 0, 0));
    for (auto& list : data->subMeshes)
        for (size_t t = 0; t + 2 < list.size(); t += 3)
        {
            Vector3 a = positions[list[t]], b = positions[list[t + 1]], c = positions[list[t + 2]];
            // Clockwise from the front: this cross product points outwards, its length is twice the area.
            Vector3 n = glm::cross(b - a, c - a);
            // Left unnormalised so that larger triangles weigh more: an area of 2 adds a vector of
            // length 4, an area of 0.5 one of length 1.
            sums[list[t]] += n;
            sums[list[t + 1]] += n;
            sums[list[t + 2]] += n;
        }
    for (auto& n : sums)
        n = Normalized(n);
    Edit().normals = std::move(sums);
    changeVersion++;
}

void Mesh::RecalculateBounds()
{
    Arrays& a = Edit();
    if (a.positions.empty())
    {
        a.box = {};
        return;
    }
    Vector3 lo = a.positions[0], hi = a.positions[0];
    for (const Vector3& p : a.positions)
    {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    a.box = Bounds::FromMinMax(lo, hi);
    changeVersion++;
}

void Mesh::Clear()
{
    // Fresh arrays instead of emptying the old ones, which copies may still share. The name and id
    // stay.
    data = std::make_shared<Arrays>();
    changeVersion++;
}

} // namespace engine
