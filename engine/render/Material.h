#pragma once

#include "engine/Color.h"
#include "engine/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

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

    // Tables keyed by property name, looked up by any string without making one.
    template <class Value> using Table = std::map<std::string, Value, std::less<>>;

    bool HasProperty(std::string_view property) const;

    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value); // null clears it
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetVector(std::string_view property, Vector4 value);
    Vector4 GetVector(std::string_view property) const;

    // "_Color" and "_MainTex".
    Color color() const { return GetColor("_Color"); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    // The whole property tables, for the renderer.
    const Table<Color>& Colors() const { return colors; }
    const Table<std::shared_ptr<Texture>>& Textures() const { return textures; }
    const Table<float>& Floats() const { return floats; }
    const Table<Vector4>& Vectors() const { return vectors; }

private:
    Table<Color> colors;
    Table<std::shared_ptr<Texture>> textures;
    Table<float> floats;
    Table<Vector4> vectors;
};

} // namespace engine
