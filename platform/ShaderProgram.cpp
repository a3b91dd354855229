/*
 * Builds an OpenGL program from two GLSL sources and sets its uniforms by name. The constructor
 * compiles both stages and links them; a failure at either step is logged and leaves the program
 * handle at 0, which valid() reports and Location answers with -1. The setters all go through
 * Location and its cache, then write to whichever program is current, so Use must come before
 * them. Construction, use and destruction need a current GL context.
 */
#include "platform/ShaderProgram.h"

#include "engine/Log.h"
#include "platform/Shaders.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace platform
{

namespace
{

std::string InfoLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating zero in the length, so 1 also means an empty log.
    if (length <= 1) return {};
    std::vector<char> text(static_cast<size_t>(length));
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string out(text.data());
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
        out.pop_back();
    return out;
}

GLuint Compile(GLenum stage, const char* glsl330, const std::string& label)
{
#ifdef __EMSCRIPTEN__
    // The converted text needs a named string: `source` points into it until glShaderSource has
    // copied it.
    const std::string text = shaders::ToGlslEs(glsl330);
    const char* source = text.c_str();
#else
    const char* source = glsl330;
#endif
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        engine::Log::Error("render", "shader {} ({}) does not compile: {}", label,
                           stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

ShaderProgram::ShaderProgram(const std::string& label, const char* vertexSource, const char* fragmentSource)
    : label(label)
{
    // Both stages are compiled even when the first fails, so one run logs the errors of both.
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, label);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, label);
    if (vertex && fragment)
    {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE)
        {
            engine::Log::Error("render", "shader {} does not link: {}", label, InfoLog(program, true));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // After a successful link the shaders are still attached, so GL only marks them here and frees
    // them together with the program. When the other stage or the link failed, this releases them
    // at once.
    if (vertex) glDeleteShader(vertex);
    if (fragment) glDeleteShader(fragment);
}

ShaderProgram::~ShaderProgram()
{
    if (program) glDeleteProgram(program);
}

// A missing uniform's -1 is cached too, so GL is asked once per name. An invalid program returns
// before the cache is touched.
GLint ShaderProgram::Location(const char* uniform)
{
    if (!program) return -1;
    auto found = locations.find(uniform);
    if (found != locations.end()) return found->second;
    GLint location = glGetUniformLocation(program, uniform);
    locations.emplace(uniform, location);
    return location;
}

void ShaderProgram::SetInt(const char* uniform, int value)
{
    if (GLint l = Location(uniform); l >= 0) glUniform1i(l, value);
}

void ShaderProgram::SetFloat(const char* uniform, float value)
{
    if (GLint l = Location(uniform); l >= 0) glUniform1f(l, value);
}

void ShaderProgram::SetVector2(const char* uniform, engine::Vector2 value)
{
    if (GLint l = Location(uniform); l >= 0) glUniform2f(l, value.x, value.y);
}

void ShaderProgram::SetVector3(const char* uniform, engine::Vector3 value)
{
    if (GLint l = Location(uniform); l >= 0) glUniform3f(l, value.x, value.y, value.z);
}

void ShaderProgram::SetVector4(const char* uniform, engine::Vector4 value)
{
    if (GLint l = Location(uniform); l >= 0) glUniform4f(l, value.x, value.y, value.z, value.w);
}

void ShaderProgram::SetMatrix4(const char* uniform, const engine::Matrix4& value)
{
    // GL_FALSE means no transpose: glm stores matrices by column, as GL expects them.
    if (GLint l = Location(uniform); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(value));
}

void ShaderProgram::SetMatrix3(const char* uniform, const glm::mat3& value)
{
    if (GLint l = Location(uniform); l >= 0) glUniformMatrix3fv(l, 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace platform
