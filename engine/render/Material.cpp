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
    material->renderQueue = DefaultRenderQueue(shader);
    return material;
}

std::shared_ptr<Material> Material::Clone() const
{
    return std::make_shared<Material>(*this);
}

bool Material::HasProperty(const std::string& property) const
{
    return colors.count(property) || textures.count(property) || floats.count(property) || vectors.count(property);
}

void Material::SetColor(const std::string& property, Color value)
{
    colors[property] = value;
}

Color Material::GetColor(const std::string& property) const
{
    auto found = colors.find(property);
    return found != colors.end() ? found->second : Color::clear();
}

void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> value)
{
    textures[property] = std::move(value);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const
{
    auto found = textures.find(property);
    return found != textures.end() ? found->second : nullptr;
}

void Material::SetFloat(const std::string& property, float value)
{
    floats[property] = value;
}

float Material::GetFloat(const std::string& property) const
{
    auto found = floats.find(property);
    return found != floats.end() ? found->second : 0.0f;
}

void Material::SetVector(const std::string& property, Vector4 value)
{
    vectors[property] = value;
}

Vector4 Material::GetVector(const std::string& property) const
{
    auto found = vectors.find(property);
    return found != vectors.end() ? found->second : Vector4(0, 0, 0, 0);
}

} // namespace engine
