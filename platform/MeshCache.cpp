/*
 * Keeps GPU copies of meshes, keyed by the address of their shared arrays. Get finds or creates
 * the entry, checks that it still belongs to the same arrays, and has Upload refill the buffers
 * when the arrays' version differs from the uploaded one. Upload interleaves the vertex data and
 * joins the submeshes' indices. Calls that upload need a current GL context.
 */
#include "platform/MeshCache.h"

#include "engine/render/Mesh.h"
#include "platform/Shaders.h"

#include <cstddef>

namespace platform
{

void SetMeshVertexLayout()
{
    auto attribute = [](int location, int components, size_t offset)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        // With a buffer bound to GL_ARRAY_BUFFER the last argument is a byte offset, not an
        // address. With 4-byte floats, normal starts at 12, uv at 24 and color at 32, in a stride
        // of 48.
        glVertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offset));
    };
    attribute(shaders::POSITION, 3, offsetof(MeshVertex, position));
    attribute(shaders::NORMAL, 3, offsetof(MeshVertex, normal));
    attribute(shaders::UV, 2, offsetof(MeshVertex, uv));
    attribute(shaders::COLOR, 4, offsetof(MeshVertex, color));
}

const GpuMesh* MeshCache::Get(const std::shared_ptr<engine::Mesh>& mesh)
{
    if (!mesh || mesh->vertexCount() == 0 || mesh->triangleCount() == 0) return nullptr;
    // Copies of a mesh share its arrays until one changes: one upload serves them all.
    const std::shared_ptr<const void> arrays = mesh->sharedArrays().lock();
    Entry& entry = entries[arrays.get()];
    // The weak pointer of a dead owner locks to null, so new arrays at a reused address fail this
    // comparison and get fresh buffers; NONE then forces the upload below.
    if (entry.arrays.lock() != arrays || !entry.gpu)
    {
        entry.arrays = arrays;
        entry.gpu = std::make_unique<GpuMesh>();
        entry.version = Entry::NONE;
    }
    if (entry.version != mesh->arraysVersion())
    {
        Upload(*mesh, *entry.gpu);
        entry.version = mesh->arraysVersion();
    }
    return entry.gpu.get();
}

void MeshCache::Prune()
{
    std::erase_if(entries, [](const auto& item) { return item.second.arrays.expired(); });
}

void MeshCache::Upload(const engine::Mesh& mesh, GpuMesh& gpu)
{
    const int count = mesh.vertexCount();
    const bool normals = mesh.hasNormals(), uvs = mesh.hasUV(), colors = mesh.hasColors();
    std::vector<MeshVertex> vertices(static_cast<size_t>(count));
    for (int i = 0; i < count; i++)
    {
        const size_t k = static_cast<size_t>(i);
        MeshVertex& v = vertices[k];
        const engine::Vector3 p = mesh.vertices()[k];
        // Absent attributes get fixed values, so that one vertex layout serves all meshes.
        const engine::Vector3 n = normals ? mesh.normals()[k] : engine::Vector3(0, 1, 0);
        const engine::Vector2 t = uvs ? mesh.uv()[k] : engine::Vector2(0, 0);
        const engine::Color c = colors ? mesh.colors()[k] : engine::Color::white();
        v = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}};
    }
    std::vector<uint32_t> indices;
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); s++)
    {
        const std::vector<uint32_t>& triangles = mesh.triangles(s);
        // The range is taken before the indices are appended: submeshes of 6 and 3 indices give
        // {0, 6} and {6, 3}. Indices need no rebasing, as the submeshes share one vertex array.
        gpu.subMeshes.push_back({static_cast<GLsizei>(indices.size()), static_cast<GLsizei>(triangles.size())});
        indices.insert(indices.end(), triangles.begin(), triangles.end());
    }

    // The vertex array is bound first because it records the index buffer binding and the
    // attribute pointers set below.
    glBindVertexArray(gpu.vertexArray.get());
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    SetMeshVertexLayout();
    glBindVertexArray(0);
}

} // namespace platform
