#include "platform/GLObjects.h"

#include "engine/Log.h"

namespace platform
{

GLuint BufferTraits::Create()
{
    GLuint name = 0;
    glGenBuffers(1, &name);
    return name;
}
void BufferTraits::Destroy(GLuint name)
{
    glDeleteBuffers(1, &name);
}

GLuint VertexArrayTraits::Create()
{
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return name;
}
void VertexArrayTraits::Destroy(GLuint name)
{
    glDeleteVertexArrays(1, &name);
}

GLuint TextureTraits::Create()
{
    GLuint name = 0;
    glGenTextures(1, &name);
    return name;
}
void TextureTraits::Destroy(GLuint name)
{
    glDeleteTextures(1, &name);
}

GLuint FramebufferTraits::Create()
{
    GLuint name = 0;
    glGenFramebuffers(1, &name);
    return name;
}
void FramebufferTraits::Destroy(GLuint name)
{
    glDeleteFramebuffers(1, &name);
}

GLuint RenderbufferTraits::Create()
{
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    return name;
}
void RenderbufferTraits::Destroy(GLuint name)
{
    glDeleteRenderbuffers(1, &name);
}

bool CheckGLError(const char* where)
{
    bool clean = true;
    // A lost context keeps reporting; a bounded loop cannot hang on it.
    for (int i = 0; i < 16; i++)
    {
        GLenum error = glGetError();
        if (error == GL_NO_ERROR) break;
        engine::Log::Error("render", "GL error 0x{:04x} in {}", static_cast<unsigned>(error), where);
        clean = false;
    }
    return clean;
}

} // namespace platform
