#include "game/scenes/art/Art.h"

#include "engine/GameObject.h"
#include "engine/Models.h"
#include "game/scenes/art/ArtKit.h"
#include "game/scenes/art/ArtPreview.h"
#include "game/scenes/art/NailShapes.h"

namespace salon::art
{

void RegisterModels()
{
    // Registering again replaces the builders with the same ones: safe to call from every entry point.
    for (const std::string& shape : NailShapeNames())
        engine::Models::RegisterMesh(shape, [shape] { return NailMesh(shape); });
    for (const std::string& pen : PenModelNames())
        engine::Models::Register(pen, [pen](engine::GameObject& root) { PopulatePen(root, pen); });
}

void Register()
{
    RegisterModels();
    RegisterPreviewScenes();
}

} // namespace salon::art
