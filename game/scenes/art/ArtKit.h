#pragma once

#include "engine/Color.h"
#include "engine/Math.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class GameObject;
class Material;
class Mesh;
class Texture;
class Transform;
} // namespace engine

// The small tools every art builder uses: objects with a mesh, meshes merged into submeshes, lathe
// profiles with rounded corners. Used by the art builders and the scene builders that place meshes.
namespace salon::art::kit
{

using engine::Vector2;
using engine::Vector3;

// An empty object under parent at a local pose.
engine::GameObject* Empty(const std::string& name, engine::Transform* parent, Vector3 position = {0, 0, 0},
                          Vector3 euler = {0, 0, 0}, Vector3 scale = {1, 1, 1});
// An object drawing `mesh` with `materials` (one per submesh; more draw the last submesh again).
engine::GameObject* Solid(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                          std::vector<std::shared_ptr<engine::Material>> materials, Vector3 position = {0, 0, 0},
                          Vector3 euler = {0, 0, 0}, Vector3 scale = {1, 1, 1});
engine::GameObject* Solid(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                          std::shared_ptr<engine::Material> material, Vector3 position = {0, 0, 0},
                          Vector3 euler = {0, 0, 0}, Vector3 scale = {1, 1, 1});

// Appends `source`, moved by the pose (scale, then rotation, then position), to submesh `subMesh` of
// `target` (normals turned with it; a mirroring scale flips the winding back).
void Append(engine::Mesh& target, const engine::Mesh& source, int subMesh, Vector3 position = {0, 0, 0},
            Vector3 euler = {0, 0, 0}, Vector3 scale = {1, 1, 1});
// An empty mesh with `subMeshes` submeshes, to Append into.
std::shared_ptr<engine::Mesh> NewMesh(const std::string& name, int subMeshes = 1);

// A lathe profile (radius, height) from the bottom up, with every inner corner rounded by `radius`
// (clamped to half the shorter side); ends stay as given. `steps` points per corner.
std::vector<Vector2> Rounded(std::initializer_list<Vector2> corners, float radius, int steps = 6);
std::vector<Vector2> Rounded(const std::vector<Vector2>& corners, float radius, int steps = 6);

// A mesh where every vertex gets the given colour (the particle shader multiplies by it).
void Tint(engine::Mesh& mesh, engine::Color color);

// A repeatable hash of a cell in [0, 1): grain and jitter look the same on every run.
float Hash(int x, int y, int seed);
// Smooth value noise in [0, 1] with cells of size 1.
float Noise(float x, float y, int seed);

// A texture drawn in code once per machine and program: `draw` makes it through the texture API when the art
// cache has none (see engine::ArtCache::Picture); the result is read back from the cache otherwise, and its
// bytes live on the GPU only once drawn. It is named after its key; only the bytes come from `draw`, so the
// caller sets the modes.
std::shared_ptr<engine::Texture> CachedTexture(const std::string& key, int width, int height,
                                               std::function<std::shared_ptr<engine::Texture>()> draw);

// Sets tag and layer on an object.
void Mark(engine::GameObject* object, const std::string& tag, int layer);

} // namespace salon::art::kit

namespace salon::art
{
// Fills a model root (already named) with the pen of `modelName` (Pens.cpp).
void PopulatePen(engine::GameObject& root, const std::string& modelName);
} // namespace salon::art
