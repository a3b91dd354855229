#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine
{

class GameObject;
class Mesh;

// Models and meshes by resource name ("Model/" + name). Our models are built by code: the game
// registers a builder per name; the first Load builds the model once as a template (kept inactive,
// surviving scene loads) that callers copy with GameObject::Instantiate.
class Models
{
public:
    using ModelBuilder = std::function<void(GameObject& root)>;
    using MeshBuilder = std::function<std::shared_ptr<Mesh>()>;

    static void Register(const std::string& name, ModelBuilder build);
    static void RegisterMesh(const std::string& name, MeshBuilder build);
    static bool Has(const std::string& name);
    static bool HasMesh(const std::string& name);

    // The template of a model; null (with a log line) when no model has that name. Accepts "Model/x" or "x".
    static GameObject* Load(const std::string& name);
    // A mesh by name, built once and shared; null (with a log line) when unknown.
    static std::shared_ptr<Mesh> LoadMesh(const std::string& name);
    // Forgets every model and mesh, so that a test that registered them leaves the next one as it found it.
    static void Clear();
};

} // namespace engine
