#include "game/scenes/art/PaintTextureSet.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/render/Texture.h"

namespace salon::art
{

PaintTextures& ScenePaintTextures()
{
    // The set lives on an object of the active scene; when that scene goes, the reference reads null and
    // the next call makes a fresh set for the new scene.
    static engine::Ref<PaintTextureSet> current;
    engine::Scene* active = engine::SceneManager::GetActiveScene();
    if (!current || current->gameObject->scene != active)
    {
        engine::GameObject* holder = engine::GameObject::Create("PaintTextures");
        auto* set = holder->AddComponent<PaintTextureSet>();
        set->textures.canvas = NewCanvasTexture();
        set->textures.canvasNormal = NewCanvasNormalTexture();
        set->textures.page = NewCanvasTexture();
        set->textures.pageNormal = NewCanvasNormalTexture();
        set->textures.nail = NewNailTexture();
        set->textures.nailOrigin = NewNailTexture();
        set->textures.hand = NewHandTexture();
        set->textures.canvas->name = "canvas";
        set->textures.canvasNormal->name = "canvasNormal";
        set->textures.page->name = "page";
        set->textures.pageNormal->name = "pageNormal";
        set->textures.nailOrigin->name = "nailOrigin";
        current = set;
    }
    return current->textures;
}

} // namespace salon::art
