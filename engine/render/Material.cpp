/*
 * Keeps a material's named properties in four typed tables and takes its starting draw order from
 * its shader kind. The public setters and getters pass their table to Set and Get, and each getter
 * adds the value that a missing property reads as. The tables are independent, so one name can
 * hold a colour and a float at once.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture.h"

namespace engine
{

int DefaultRenderQueue(ShaderKind kind)
{
    switch (kind)
    {
    case ShaderKind::Sky:
        return 1000;
    case ShaderKind::Transparent:
    case ShaderKind::Particle:
        return 3000;
    default:
        return 2000;
    }
}

std::shared_ptr<Material> Material::Create(ShaderKind shader, const std::string& name)
{
    auto material = std::make_shared<Material>();
    material->shader = shader;
    material->name = name;
    // Worked out only here: assigning `shader` later leaves the queue as it was.
    material->renderQueue = DefaultRenderQueue(shader);
    return material;
}

std::shared_ptr<Material> Material::Clone() const
{
    return std::make_shared<Material>(*this);
}

namespace
{

template <class Value> void Set(Material::Table<Value>& table, std::string_view property, Value value)
{
    // The tables compare without building a std::string, so only the first write of a name
    // allocates a key.
    if (auto found = table.find(property); found != table.end())
        found->second = std::move(value);
    else
        table.emplace(std::string(property), std::move(value));
}

template <class Value> Value Get(const Material::Table<Value>& table, std::string_view property, Value otherwise)
{
    // Uses find rather than operator[], so reading a missing property does not add it and
    // HasProperty stays false.
    auto found = table.find(property);
    return found != table.end() ? found->second : otherwise;
}

} // namespace

bool Material::HasProperty(std::string_view property) const
{
    // Tests for the key, not the value: a texture set to null still counts.
    return colors.contains(property) || textures.contains(property) || floats.contains(property) ||
           vectors.contains(property);
}

void Material::SetColor(std::string_view property, Color value)
{
    Set(colors, property, value);
}

Color Material::GetColor(std::string_view property) const
{
    return Get(colors, property, Color::clear());
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value)
{
    Set(textures, property, std::move(value));
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const
{
    return Get(textures, property, std::shared_ptr<Texture>());
}

void Material::SetFloat(std::string_view property, float value)
{
    Set(floats, property, value);
}

float Material::GetFloat(std::string_view property) const
{
    return Get(floats, property, 0.0f);
}

void Material::SetVector(std::string_view property, Vector4 value)
{
    Set(vectors, property, value);
}

Vector4 Material::GetVector(std::string_view property) const
{
    return Get(vectors, property, Vector4(0, 0, 0, 0));
}

} // namespace engine
