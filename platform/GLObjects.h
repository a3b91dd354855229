#pragma once

#include "platform/GL.h"

#include <string>
#include <utility>

namespace platform
{

// Move-only owners of OpenGL names. Each one must die while its context is current: the renderer that holds
// them is destroyed before the window that holds the context.
template <class Traits> class GLObject
{
public:
    GLObject() : name(Traits::Create()) {}
    ~GLObject() { Release(); }
    GLObject(const GLObject&) = delete;
    GLObject& operator=(const GLObject&) = delete;
    GLObject(GLObject&& other) noexcept : name(std::exchange(other.name, 0)) {}
    GLObject& operator=(GLObject&& other) noexcept
    {
        if (this != &other)
        {
            Release();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }

    GLuint get() const { return name; }

private:
    void Release()
    {
        if (name) Traits::Destroy(name);
        name = 0;
    }
    GLuint name = 0;
};

struct BufferTraits
{
    static GLuint Create();
    static void Destroy(GLuint name);
};
struct VertexArrayTraits
{
    static GLuint Create();
    static void Destroy(GLuint name);
};
struct TextureTraits
{
    static GLuint Create();
    static void Destroy(GLuint name);
};

struct FramebufferTraits
{
    static GLuint Create();
    static void Destroy(GLuint name);
};
struct RenderbufferTraits
{
    static GLuint Create();
    static void Destroy(GLuint name);
};

using GLBuffer = GLObject<BufferTraits>;
using GLVertexArray = GLObject<VertexArrayTraits>;
using GLTexture = GLObject<TextureTraits>;
using GLFramebuffer = GLObject<FramebufferTraits>;
using GLRenderbuffer = GLObject<RenderbufferTraits>;

// Logs the GL errors raised since the last call, naming `where`; returns false when there was one.
bool CheckGLError(const char* where);
// Forgets the GL errors raised so far, unlogged (before steps whose own errors are looked at).
void ClearGLErrors();
// Attaches the renderbuffers (depth: 0 for none) to `framebuffer`, leaving the window's bound; whether it is
// complete and raised no GL error since ClearGLErrors.
bool AttachRenderbuffers(GLuint framebuffer, GLuint colour, GLuint depth);

} // namespace platform
