/*
 * Keeps builders by name and runs each on demand, caching what it made. A model becomes a template
 * object in the persistent scene under one inactive holder; a mesh becomes a shared pointer. Names
 * pass through Strip on every way in, so both spellings reach the same entry. Builders must be
 * registered before the first load of their name.
 */
#include "engine/Models.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Scene.h"

#include <map>

namespace engine
{

namespace
{
struct Library
{
    std::map<std::string, Models::ModelBuilder> models;
    std::map<std::string, Models::MeshBuilder> meshes;
    // Refs, not raw pointers: a template destroyed elsewhere reads as null.
    std::map<std::string, Ref<GameObject>> templates;
    std::map<std::string, std::shared_ptr<Mesh>> builtMeshes;
    Ref<GameObject> holder;   // inactive parent of the templates
};

Library& L()
{
    static Library lib;
    return lib;
}

std::string Strip(const std::string& name)
{
    const std::string prefix = "Model/";
    return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
}
} // namespace

void Models::Register(const std::string& name, ModelBuilder build) { L().models[Strip(name)] = std::move(build); }
void Models::RegisterMesh(const std::string& name, MeshBuilder build) { L().meshes[Strip(name)] = std::move(build); }
bool Models::Has(const std::string& name) { return L().models.count(Strip(name)) > 0; }
bool Models::HasMesh(const std::string& name) { return L().meshes.count(Strip(name)) > 0; }

void Models::Clear() { L() = Library{}; }

GameObject* Models::Load(const std::string& name)
{
    Library& lib = L();
    std::string key = Strip(name);
    auto cached = lib.templates.find(key);
    // An entry whose template has been destroyed falls through and is built again.
    if (cached != lib.templates.end() && cached->second)
        return cached->second.Get();
    auto it = lib.models.find(key);
    if (it == lib.models.end())
    {
        Log::Error("resources", "no model Model/{}", key);
        return nullptr;
    }
    if (!lib.holder)
    {
        Scene& persistent = SceneManager::Persistent();
        GameObject* holder = persistent.CreateObject("ModelLibrary", nullptr, nullptr);
        // Switched off before any template is put under it, so templates are inactive through
        // their parent while their own flag stays on.
        holder->SetActive(false);
        lib.holder = holder;
    }
    // The template itself stays active: copies of it are active like the model they come from.
    Scene& persistent = SceneManager::Persistent();
    GameObject* root = persistent.CreateObject(key, lib.holder->transform, nullptr);
    it->second(*root);
    // Stored only after the builder has run, so a builder must not load its own name: it would
    // recurse.
    lib.templates[key] = root;
    return root;
}

std::shared_ptr<Mesh> Models::LoadMesh(const std::string& name)
{
    Library& lib = L();
    std::string key = Strip(name);
    auto built = lib.builtMeshes.find(key);
    if (built != lib.builtMeshes.end())
        return built->second;
    auto it = lib.meshes.find(key);
    if (it == lib.meshes.end())
    {
        Log::Error("resources", "no mesh Model/{}", key);
        return nullptr;
    }
    auto mesh = it->second();
    // The library shares ownership, so the mesh outlives its users until Clear.
    lib.builtMeshes[key] = mesh;
    return mesh;
}

} // namespace engine
