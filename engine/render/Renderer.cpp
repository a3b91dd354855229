/*
 * Manages a renderer's material slots and derives its world bounds from the mesh that the subclass
 * supplies. The private instances run parallel to the materials, and equal pointers in a slot mean
 * the material there is already this renderer's own. The copy constructor leaves the instances
 * out, so a copy clones again on its first access to a slot.
 */
#include "engine/render/Renderer.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine
{

Renderer::Renderer(const Renderer& other)
    : Component(other), materials(other.materials), sortingOrder(other.sortingOrder), castShadows(other.castShadows)
{
}

std::shared_ptr<Material> Renderer::sharedMaterial() const
{
    return materials.empty() ? nullptr : materials[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value)
{
    if (materials.empty())
        materials.push_back(std::move(value));
    else
        materials[0] = std::move(value);
}

std::shared_ptr<Material> Renderer::material(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= materials.size() || !materials[static_cast<size_t>(index)])
    {
        Log::Error("render", "\"{}\" has no material {} (of {})", gameObject ? gameObject->name : name, index,
                   materials.size());
        return nullptr;
    }
    const size_t slot = static_cast<size_t>(index);
    if (instances.size() < materials.size()) instances.resize(materials.size());
    // Also true when the slot was given another material since the last call, which is then cloned
    // afresh; otherwise repeated calls return the same instance.
    if (instances[slot] != materials[slot])
    {
        instances[slot] = materials[slot]->Clone();
        instances[slot]->name = materials[slot]->name + " (Instance)";
        materials[slot] = instances[slot];
    }
    return materials[slot];
}

Bounds Renderer::bounds() const
{
    std::shared_ptr<Mesh> mesh = GetMesh();
    // Checked before the mesh, since both results below need the transform.
    if (!transform) return {};
    if (!mesh) return {transform->position(), {0, 0, 0}};
    return mesh->bounds().Transformed(transform->localToWorldMatrix());
}

} // namespace engine
