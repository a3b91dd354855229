/*
 * Looks the MeshFilter up at every call, so a replaced filter or mesh takes effect at once.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine
{

std::shared_ptr<Mesh> MeshRenderer::GetMesh() const
{
    if (!gameObject) return nullptr;
    MeshFilter* filter = gameObject->GetComponent<MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

} // namespace engine
