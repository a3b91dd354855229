#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Object.h"

#include <memory>
#include <vector>

namespace engine
{
class GameObject;
class Material;
class Texture;
} // namespace engine

namespace salon
{

// A paintable sheet: its material's "_BaseTex" and "_DecalNormalMap" textures, which the pen writes pixel by
// pixel. The pen finds the Paper on the object it hits or its nearest ancestor, so one Paper serves every
// "paper"-tagged collider of its sheet.
class Paper : public engine::Component
{
public:
    engine::Ref<engine::GameObject> paper;          // scene: the object whose renderer has the canvas material
    int width = 0;                                  // pixels of the base texture
    int height = 0;                                 // pixels of the base texture
    std::shared_ptr<engine::Material> material;     // the renderer's own instance of its material
    std::shared_ptr<engine::Texture> curTextrue;    // "_BaseTex": the painted colour
    std::shared_ptr<engine::Texture> normalTexture; // "_DecalNormalMap": the brush relief
    // Per-texel colours for Apply (the pen bypasses them): empty, standing for `fillColor` everywhere, until
    // the first per-texel ChangeColor, which spares every sheet a float copy of its texture.
    std::vector<engine::Color> colors;
    engine::Color fillColor = engine::Color::white(); // the colour of the whole sheet at the last ChangeColor(color)

    // Finds the textures (this scene's own copies), reads their sizes and pixels, clears the base to white.
    void InitPaper();
    // The whole sheet = color, written to the base texture and uploaded.
    void ChangeColor(engine::Color color);
    // Texel i + j * width only (no upload).
    void ChangeColor(int i, int j, engine::Color color);
    // Writes the colours of ChangeColor into the base texture and uploads it.
    void Apply();

protected:
    void Awake() override;
};

} // namespace salon
