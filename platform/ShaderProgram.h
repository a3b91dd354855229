#pragma once

#include "engine/Math.h"
#include "platform/GL.h"

#include <string>
#include <unordered_map>

namespace platform
{

// A linked vertex + fragment program with its uniform locations looked up once by name.
// A program that fails to compile or link logs the compiler's text and stays invalid (draws are skipped).
class ShaderProgram
{
public:
    ShaderProgram(const std::string& label, const char* vertexSource, const char* fragmentSource);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    bool valid() const { return program != 0; }
    void Use() const { glUseProgram(program); }

    // Uniforms that the program does not have (or that the compiler optimised away) are ignored.
    void SetInt(const char* uniform, int value);
    void SetFloat(const char* uniform, float value);
    void SetVector2(const char* uniform, engine::Vector2 value);
    void SetVector3(const char* uniform, engine::Vector3 value);
    void SetVector4(const char* uniform, engine::Vector4 value);
    void SetMatrix4(const char* uniform, const engine::Matrix4& value);
    void SetMatrix3(const char* uniform, const glm::mat3& value);

private:
    GLint Location(const char* uniform);

    std::string label; // for logs
    GLuint program = 0;
    std::unordered_map<std::string, GLint> locations; // -1 for uniforms the program lacks
};

} // namespace platform
