#pragma once

#include "platform/GLObjects.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace engine
{
class Texture;
}

namespace platform
{

// GPU copies of engine textures. The first use uploads the whole texture; later frames upload only the
// rectangle the texture reports as changed (Texture::TakeDirtyRect), so painting a few texels a frame stays
// cheap. Entries of textures that died are dropped by Prune. A texture made on demand gives its bytes back
// after its upload (Texture::ReleasePixels).
class TextureCache
{
public:
    TextureCache();

    // Binds `texture` (or `fallback` when it is null) to the texture unit, uploading what changed.
    void Bind(const std::shared_ptr<engine::Texture>& texture, int unit, GLuint fallback);
    // The GL name of a texture, uploaded and current; 0 for null.
    GLuint Resolve(const std::shared_ptr<engine::Texture>& texture);
    void Prune();

    GLuint white() const { return whiteTexture.get(); }           // (1, 1, 1, 1)
    GLuint flatNormal() const { return flatNormalTexture.get(); } // (0.5, 0.5, 1): a normal map that does nothing

    // On: a texture that changed is uploaded whole into a new GL texture, instead of into the one that drawings
    // still queued may read. A software rasteriser finishes everything it was given before it writes into a
    // texture in use; the old one is freed once they are done with it. For frames drawn ahead of their reading.
    void RenameChanged(bool on) { renameChanged = on; }
    bool renamesChanged() const { return renameChanged; }

    // Texels uploaded since the last call (benchmarks and tests of the dirty-rectangle path).
    uint64_t TakeUploadedTexels();

private:
    struct Entry
    {
        std::weak_ptr<engine::Texture> texture;
        GLTexture gl;
        int filter = -1; // engine FilterMode last applied; -1 none yet
        int wrap = -1;   // engine WrapMode last applied
    };

    std::unordered_map<uint64_t, Entry> entries; // by Texture::id()
    GLTexture whiteTexture;
    GLTexture flatNormalTexture;
    uint64_t uploadedTexels = 0;
    bool renameChanged = false;
};

} // namespace platform
