/*
 * Keeps a GL texture for each engine texture it is given, keyed by id, and brings it up to date
 * when it is used. Bind selects the unit and calls Resolve, which uploads the whole picture or
 * just its changed rectangle, then applies filter and wrap modes that differ from the last ones.
 * The constructor already makes GL calls, so a context must be current by then.
 */
#include "platform/TextureCache.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <utility>

namespace platform
{

namespace
{

void MakeSolid(GLuint name, const uint8_t (&texel)[4])
{
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

} // namespace

TextureCache::TextureCache()
{
    MakeSolid(whiteTexture.get(), {255, 255, 255, 255});
    MakeSolid(flatNormalTexture.get(), {128, 128, 255, 255});
}

GLuint TextureCache::Resolve(const std::shared_ptr<engine::Texture>& texture)
{
    if (!texture) return 0;
    auto found = entries.find(texture->id());
    // An expired entry under the same id belonged to a texture that died, so its contents cannot
    // be reused. This is settled before the lookup below, which may insert and invalidate the
    // iterator.
    bool fresh = found == entries.end() || found->second.texture.expired();
    Entry& entry = entries[texture->id()];
    const int w = texture->width(), h = texture->height();
    if (!fresh && renameChanged && !texture->pendingRect().empty())
    {
        entry.gl = GLTexture(); // the old name's storage lives on while a queued drawing reads it
        // A new GL texture starts with default parameters, so both modes must be applied again.
        entry.filter = entry.wrap = -1;
        fresh = true;
    }
    glBindTexture(GL_TEXTURE_2D, entry.gl.get());
    // Rows of the engine's array are tightly packed RGBA8; the rectangle upload walks them with the row length.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fresh)
    {
        entry.texture = texture;
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texture->data().data());
        // Discards the pending rectangle, which the full upload has covered; otherwise the next
        // call would send it again.
        texture->TakeDirtyRect();
        uploadedTexels += static_cast<uint64_t>(w) * static_cast<uint64_t>(h);
    }
    else if (engine::PixelRect rect = texture->TakeDirtyRect(); !rect.empty())
    {
        const int x0 = std::clamp(rect.x, 0, w), y0 = std::clamp(rect.y, 0, h);
        const int x1 = std::clamp(rect.x + rect.width, 0, w), y1 = std::clamp(rect.y + rect.height, 0, h);
        if (x1 > x0 && y1 > y0)
        {
            // The pointer stays at the start of the array and these settings find the rectangle:
            // with w 256, x0 10 and y0 4, reading starts at texel 4 * 256 + 10 = 1034.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, x0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, y0);
            glTexSubImage2D(GL_TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE,
                            texture->data().data());
            // Unpack settings belong to the context, so left in place they would shift the next
            // full upload.
            glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
            glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
            glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
            uploadedTexels += static_cast<uint64_t>(x1 - x0) * static_cast<uint64_t>(y1 - y0);
        }
    }
    texture->ReleasePixels(); // pictures made on demand live on the GPU only, once there
    const int filter = static_cast<int>(texture->filterMode), wrap = static_cast<int>(texture->wrapMode);
    if (entry.filter != filter)
    {
        const GLint mode = texture->filterMode == engine::FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mode);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mode);
        entry.filter = filter;
    }
    if (entry.wrap != wrap)
    {
        const GLint mode = texture->wrapMode == engine::WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, mode);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, mode);
        entry.wrap = wrap;
    }
    return entry.gl.get();
}

void TextureCache::Bind(const std::shared_ptr<engine::Texture>& texture, int unit, GLuint fallback)
{
    // The unit must be active first, because Resolve binds to whichever unit is current.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    GLuint name = Resolve(texture);
    glBindTexture(GL_TEXTURE_2D, name ? name : fallback);
}

// Until this runs, a dead texture's entry still holds its GL storage.
void TextureCache::Prune()
{
    std::erase_if(entries, [](const auto& item) { return item.second.texture.expired(); });
}

uint64_t TextureCache::TakeUploadedTexels()
{
    return std::exchange(uploadedTexels, 0);
}

} // namespace platform
