/*
 * Makes and deletes the OpenGL names that GLObject owns, and wraps the context's error state.
 * OpenGL holds an error until it is read, so ClearGLErrors comes before steps whose own failure
 * matters, and CheckGLError or AttachRenderbuffers after them.
 */
#include "platform/GLObjects.h"

#include "engine/Log.h"

namespace platform
{

namespace
{

// One new name from a glGen* function.
GLuint Generate(void (*generate)(GLsizei, GLuint*))
{
    // Stays 0 if the call fails, which GLObject takes as nothing to delete.
    GLuint name = 0;
    generate(1, &name);
    return name;
}

} // namespace

GLuint BufferTraits::Create()
{
    return Generate(glGenBuffers);
}
void BufferTraits::Destroy(GLuint name)
{
    glDeleteBuffers(1, &name);
}

GLuint VertexArrayTraits::Create()
{
    return Generate(glGenVertexArrays);
}
void VertexArrayTraits::Destroy(GLuint name)
{
    glDeleteVertexArrays(1, &name);
}

GLuint TextureTraits::Create()
{
    return Generate(glGenTextures);
}
void TextureTraits::Destroy(GLuint name)
{
    glDeleteTextures(1, &name);
}

GLuint FramebufferTraits::Create()
{
    return Generate(glGenFramebuffers);
}
void FramebufferTraits::Destroy(GLuint name)
{
    glDeleteFramebuffers(1, &name);
}

GLuint RenderbufferTraits::Create()
{
    return Generate(glGenRenderbuffers);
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
        // One read may clear just one of several pending errors, hence the loop until none is
        // left.
        if (error == GL_NO_ERROR) break;
        engine::Log::Error("render", "GL error 0x{:04x} in {}", static_cast<unsigned>(error), where);
        clean = false;
    }
    return clean;
}

void ClearGLErrors()
{
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++)
    {
    }
}

bool AttachRenderbuffers(GLuint framebuffer, GLuint colour, GLuint depth)
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    if (depth) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    // Asked while the framebuffer is still bound, as the check looks at the current binding.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // An error left by the caller's storage calls also counts as failure, as FrameRing::Allocate
    // needs. An incomplete framebuffer returns without reading the error state.
    return complete && glGetError() == GL_NO_ERROR;
}

} // namespace platform
