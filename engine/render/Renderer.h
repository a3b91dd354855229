#pragma once

#include "engine/Component.h"
#include "engine/render/Bounds.h"

#include <memory>
#include <vector>

namespace engine
{

class Material;
class Mesh;

// Base of the components that draw a mesh with materials. Submesh i is drawn with materials[i]; materials
// beyond the submeshes draw the last submesh again (an overlay pass); submeshes without a material are not
// drawn.
class Renderer : public Component
{
public:
    Renderer() = default;
    Renderer(const Renderer& other); // a copy shares the materials but owns none of them

    std::vector<std::shared_ptr<Material>> materials; // as the scene set them; may hold own instances
    int sortingOrder = 0;                             // among transparent draws of one queue: lower first
    bool castShadows = true;                          // kept for scene data; the renderer casts no shadows

    // materials[0] as it is (an own instance once material() made one); null without materials.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    // This renderer's own instance of materials[index]: the first access copies a shared material and puts
    // the copy in its place, so later changes affect only this renderer. Null (with a log line) when the
    // slot does not exist or is empty.
    std::shared_ptr<Material> material(int index = 0);
    int materialCount() const { return static_cast<int>(materials.size()); }

    // The mesh drawn; null when there is none.
    virtual std::shared_ptr<Mesh> GetMesh() const = 0;
    // World box around the drawn mesh (a zero box at the object's position without a mesh).
    Bounds bounds() const;

private:
    std::vector<std::shared_ptr<Material>> instances; // slot i is ours while materials[i] == instances[i]
};

} // namespace engine
