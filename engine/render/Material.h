#pragma once

#include "engine/Color.h"
#include "engine/Math.h"

#include <map>
#include <memory>
#include <string>

namespace engine
{

class Texture;

// Which of our shaders draws a material; each kind reads the properties listed here.
enum class ShaderKind
{
    Lit,         // "_Color" or "_BaseColor" times "_MainTex" / "_BaseTex"; "_PaintLayer" 1: the texture is paint
                 // over the colour (white = bare)
    Unlit,       // the same without lighting
    Paper,       // "_BaseTex" with the normal decal "_DecalNormalMap"
    Nail,        // "_BaseColor", "_DiffuseTex", the painted layer
    Liquid,      // "_Color", "_TopColor", "_TransitionColor", "_Height", "_TransitionDistance", "_TopX", "_TopZ"
    Sky,         // vertical gradient "_Top" to "_Bottom"
    Particle,    // vertex colour times "_Color" and "_MainTex", additive or blended
    Transparent, // like Lit, blended by the alpha of "_Color" (never by a texture's alpha)
};
// Every lit kind also reads "_ViewLit", 0..1: the share of its light that follows the viewer (see Shade).

// The default draw order of a shader kind: opaque 2000, sky 1000, transparent and particles 3000.
int DefaultRenderQueue(ShaderKind kind);

// A shader kind with named properties: colours, textures, floats and vectors. Copying a material gives an
// independent instance that shares the textures (renderers copy their shared material on first access to
// material()). A property that was never set reads as clear black, a null texture, 0 or the zero vector.
class Material
{
public:
    static std::shared_ptr<Material> Create(ShaderKind shader = ShaderKind::Lit, const std::string& name = "Material");
    // An independent copy (textures shared), named like the original.
    std::shared_ptr<Material> Clone() const;

    std::string name; // for logs
    ShaderKind shader = ShaderKind::Lit;
    int renderQueue = 2000; // draw order: lower first; >= 2500 is drawn after the opaque queue

    bool HasProperty(const std::string& property) const;

    void SetColor(const std::string& property, Color value);
    Color GetColor(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture> value); // null clears it
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetFloat(const std::string& property, float value);
    float GetFloat(const std::string& property) const;
    void SetVector(const std::string& property, Vector4 value);
    Vector4 GetVector(const std::string& property) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    // The whole property tables, for the renderer.
    const std::map<std::string, Color>& Colors() const { return colors; }
    const std::map<std::string, std::shared_ptr<Texture>>& Textures() const { return textures; }
    const std::map<std::string, float>& Floats() const { return floats; }
    const std::map<std::string, Vector4>& Vectors() const { return vectors; }

private:
    std::map<std::string, Color> colors;
    std::map<std::string, std::shared_ptr<Texture>> textures;
    std::map<std::string, float> floats;
    std::map<std::string, Vector4> vectors;
};

} // namespace engine
