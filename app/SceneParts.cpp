/*
 * Builds scene objects in code: each function creates a GameObject, places it and attaches its
 * components, so a scene needs just a background colour, meshes and materials.
 */
#include "app/SceneParts.h"

#include "engine/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace salon::scene_parts
{

// The parameter is a reference to an array of exactly three floats, so a constant of another
// length does not compile.
engine::Color ColorOf(const float (&rgb)[3], float alpha)
{
    return {rgb[0], rgb[1], rgb[2], alpha};
}

void CreateMainCamera(engine::Color background)
{
    engine::GameObject* cameraObject = engine::GameObject::Create("mainCamera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform->localPosition = {0, 0, -6};
    cameraObject->AddComponent<engine::Camera>()->backgroundColor = background;
}

engine::GameObject* MeshObject(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                               std::shared_ptr<engine::Material> material, engine::Vector3 position)
{
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform->localPosition = position;
    // Both pointers arrive by value and are moved on, which hands over the caller's share without
    // another reference count.
    go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
    go->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    return go;
}

} // namespace salon::scene_parts
