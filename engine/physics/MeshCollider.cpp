#include "engine/physics/MeshCollider.h"

#include "engine/GameObject.h"
#include "engine/physics/LocalRay.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace engine
{

// A mesh's triangles in a bounding volume tree, in the mesh's local space.
struct MeshRayData
{
    struct Triangle
    {
        Vector3 v0, edge1, edge2; // Möller–Trumbore form
        uint32_t a, b, c;         // vertex indices, for the uvs
        int index;                // over all submeshes
    };
    struct Node
    {
        Vector3 lo, hi;
        uint32_t first = 0; // leaf: first triangle; inner: left child (the right one follows it)
        uint32_t count = 0; // triangles in a leaf; 0 for an inner node
    };

    std::vector<Triangle> triangles; // in tree order
    std::vector<Node> nodes;         // nodes[0] is the root; empty without triangles

    static std::shared_ptr<const MeshRayData> Build(const Mesh& mesh);
    // Nearest triangle hit with t in [0, maxDistance]; t in the units of ray.direction.
    bool Cast(const LocalRay& ray, float maxDistance, float& t, float& u, float& v, const Triangle*& hit) const;

private:
    static constexpr uint32_t LEAF_SIZE = 4;
    void Split(uint32_t node, std::vector<uint32_t>& order, const std::vector<Vector3>& centroids,
               const std::vector<Triangle>& source, uint32_t first, uint32_t count);
};

namespace
{

// Where the ray enters the box within [0, maxDistance]; false when it misses.
bool HitsBox(Vector3 lo, Vector3 hi, Vector3 origin, Vector3 inverseDirection, float maxDistance, float& entry)
{
    float tNear = 0, tFar = maxDistance;
    for (int axis = 0; axis < 3; axis++)
    {
        float t0 = (lo[axis] - origin[axis]) * inverseDirection[axis];
        float t1 = (hi[axis] - origin[axis]) * inverseDirection[axis];
        // 0 * inf is NaN when a parallel ray lies in a slab's plane: that axis does not limit it.
        if (std::isnan(t0) || std::isnan(t1)) continue;
        if (t0 > t1) std::swap(t0, t1);
        tNear = std::max(tNear, t0);
        tFar = std::min(tFar, t1);
        if (tNear > tFar) return false;
    }
    entry = tNear;
    return true;
}

} // namespace

std::shared_ptr<const MeshRayData> MeshRayData::Build(const Mesh& mesh)
{
    auto data = std::make_shared<MeshRayData>();
    const auto& positions = mesh.vertices();
    std::vector<Triangle> source;
    std::vector<Vector3> centroids;
    int index = 0;
    for (int s = 0; s < mesh.subMeshCount(); s++)
    {
        const auto& list = mesh.triangles(s);
        for (size_t i = 0; i + 2 < list.size(); i += 3, index++)
        {
            // Mesh keeps every index below its vertex count.
            Vector3 p0 = positions[list[i]], p1 = positions[list[i + 1]], p2 = positions[list[i + 2]];
            source.push_back({p0, p1 - p0, p2 - p0, list[i], list[i + 1], list[i + 2], index});
            centroids.push_back((p0 + p1 + p2) / 3.0f);
        }
    }
    if (source.empty()) return data;
    std::vector<uint32_t> order(source.size());
    std::iota(order.begin(), order.end(), 0u);
    data->nodes.reserve(source.size() / LEAF_SIZE * 2 + 1);
    data->nodes.push_back({});
    data->Split(0, order, centroids, source, 0, static_cast<uint32_t>(source.size()));
    data->triangles.reserve(source.size());
    for (uint32_t i : order)
        data->triangles.push_back(source[i]);
    return data;
}

void MeshRayData::Split(uint32_t node, std::vector<uint32_t>& order, const std::vector<Vector3>& centroids,
                        const std::vector<Triangle>& source, uint32_t first, uint32_t count)
{
    Vector3 lo = source[order[first]].v0, hi = lo;
    Vector3 cLo = centroids[order[first]], cHi = cLo;
    for (uint32_t i = first; i < first + count; i++)
    {
        const Triangle& t = source[order[i]];
        for (Vector3 p : {t.v0, t.v0 + t.edge1, t.v0 + t.edge2})
        {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        cLo = glm::min(cLo, centroids[order[i]]);
        cHi = glm::max(cHi, centroids[order[i]]);
    }
    nodes[node].lo = lo;
    nodes[node].hi = hi;
    if (count <= LEAF_SIZE)
    {
        nodes[node].first = first;
        nodes[node].count = count;
        return;
    }
    // Median split on the centroids' longest axis: two non-empty halves every time, so the depth is log2.
    Vector3 extent = cHi - cLo;
    int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
    uint32_t half = count / 2;
    auto begin = order.begin() + first;
    std::nth_element(begin, begin + half, begin + count,
                     [&](uint32_t a, uint32_t b) { return centroids[a][axis] < centroids[b][axis]; });
    uint32_t left = static_cast<uint32_t>(nodes.size());
    nodes.push_back({});
    nodes.push_back({});
    nodes[node].first = left;
    nodes[node].count = 0;
    Split(left, order, centroids, source, first, half);
    Split(left + 1, order, centroids, source, first + half, count - half);
}

bool MeshRayData::Cast(const LocalRay& ray, float maxDistance, float& tBest, float& uBest, float& vBest,
                       const Triangle*& hit) const
{
    if (nodes.empty()) return false;
    const Vector3 inverse = 1.0f / ray.direction; // inf on an axis the ray runs parallel to
    float best = maxDistance;
    hit = nullptr;
    // Depth is at most log2(triangles) + 1, far below 64; nearer child first so later boxes cull more.
    uint32_t stack[64];
    int top = 0;
    float entry = 0;
    if (!HitsBox(nodes[0].lo, nodes[0].hi, ray.origin, inverse, best, entry)) return false;
    stack[top++] = 0;
    while (top > 0)
    {
        const Node& node = nodes[stack[--top]];
        if (node.count > 0)
        {
            for (uint32_t i = node.first; i < node.first + node.count; i++)
            {
                const Triangle& tri = triangles[i];
                Vector3 p = glm::cross(ray.direction, tri.edge2);
                float det = glm::dot(tri.edge1, p);
                if (det == 0.0f || !std::isfinite(det))
                    continue; // parallel to the triangle's plane (both sides count, so no sign test)
                float invDet = 1.0f / det;
                Vector3 s = ray.origin - tri.v0;
                float u = glm::dot(s, p) * invDet;
                if (u < 0.0f || u > 1.0f) continue;
                Vector3 q = glm::cross(s, tri.edge1);
                float v = glm::dot(ray.direction, q) * invDet;
                if (v < 0.0f || u + v > 1.0f) continue;
                float t = glm::dot(tri.edge2, q) * invDet;
                if (t >= 0.0f && t <= best)
                {
                    best = t;
                    uBest = u;
                    vBest = v;
                    hit = &tri;
                }
            }
            continue;
        }
        float nearT = 0, farT = 0;
        uint32_t a = node.first, b = node.first + 1;
        bool hitA = HitsBox(nodes[a].lo, nodes[a].hi, ray.origin, inverse, best, nearT);
        bool hitB = HitsBox(nodes[b].lo, nodes[b].hi, ray.origin, inverse, best, farT);
        if (hitA && hitB)
        {
            if (nearT > farT) std::swap(a, b);
            stack[top++] = b; // popped after a
            stack[top++] = a;
        }
        else if (hitA)
            stack[top++] = a;
        else if (hitB)
            stack[top++] = b;
    }
    if (!hit) return false;
    tBest = best;
    return true;
}

std::shared_ptr<Mesh> MeshCollider::GetMesh() const
{
    if (sharedMesh) return sharedMesh;
    MeshFilter* filter = gameObject ? gameObject->GetComponent<MeshFilter>() : nullptr;
    return filter ? filter->mesh : nullptr;
}

const MeshRayData* MeshCollider::Data(const std::shared_ptr<Mesh>& mesh) const
{
    if (!mesh->rayData()) mesh->SetRayData(MeshRayData::Build(*mesh));
    return mesh->rayData().get();
}

Bounds MeshCollider::bounds() const
{
    std::shared_ptr<Mesh> mesh = GetMesh();
    if (!transform) return {};
    if (!mesh) return {transform->position(), {0, 0, 0}};
    return mesh->bounds().Transformed(transform->localToWorldMatrix());
}

bool MeshCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const
{
    std::shared_ptr<Mesh> mesh = GetMesh();
    if (!mesh || !transform) return false;
    LocalRay local;
    if (!LocalRay::From(ray, transform->localToWorldMatrix(), local)) return false;
    const MeshRayData* rays = Data(mesh);
    float t = 0, u = 0, v = 0;
    const MeshRayData::Triangle* tri = nullptr;
    if (!rays->Cast(local, maxDistance, t, u, v, tri)) return false;
    hit.collider = const_cast<MeshCollider*>(this);
    hit.gameObject = gameObject;
    hit.transform = transform;
    hit.distance = t;
    hit.point = ray.GetPoint(t);
    hit.normal = local.WorldNormal(glm::cross(tri->edge1, tri->edge2), ray.direction);
    if (mesh->hasUV())
    {
        const auto& uvs = mesh->uv();
        hit.textureCoord = uvs[tri->a] * (1.0f - u - v) + uvs[tri->b] * u + uvs[tri->c] * v;
    }
    else
        hit.textureCoord = {0, 0};
    hit.triangleIndex = tri->index;
    return true;
}

} // namespace engine
