#pragma once

#include "engine/Color.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine
{

enum class FilterMode
{
    Point, // nearest texel
    Bilinear,
};

enum class WrapMode
{
    Clamp,
    Repeat,
};

// A rectangle of texels: columns [x, x + width), rows [y, y + height).
struct PixelRect
{
    int x = 0, y = 0, width = 0, height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    // The smallest rectangle holding both; an empty side is ignored.
    PixelRect Union(PixelRect other) const;
    // The part both hold; empty when they do not meet.
    PixelRect Intersection(PixelRect other) const;
    int64_t area() const { return empty() ? 0 : static_cast<int64_t>(width) * height; }
    bool operator==(const PixelRect&) const = default;
};

// A 2D texture kept on the CPU as RGBA8 and read and written through float colours.
// Pixel (x, y): column x in [0, width), row y in [0, height); row 0 lies at v = 0 (the bottom of an image
// file as seen on screen). Whole-texture arrays are row-major: pixel (x, y) is element x + y * width.
//
// Writes reach the GPU copy only after Apply(), which hands the union of the rectangles written since the
// previous Apply to the renderer (TakeDirtyRect) and bumps `version`.
//
// Bytes are made when first needed: a texture filled with one colour holds none until it is read or written,
// and a clone shares its original's bytes until either of them writes. A scene clones and fills many
// textures at load that only some levels paint on.
//
// Alpha is data, not opacity: colours painted from dye pots carry alpha 0, so nothing in the engine may use
// a texture's alpha to hide what was painted. Shaders that want transparency get it from the material.
class Texture
{
public:
    // Fills all 4 * width * height RGBA8 bytes of a texture, row 0 first.
    using PixelSource = std::function<void(std::span<uint8_t> rgba)>;

    // A width x height texture filled with `fill`. Sizes below 1 are raised to 1 with a log line.
    static std::shared_ptr<Texture> Create(int width, int height, Color fill = Color::clear());
    // A picture made once and never changed (the HUD's drawn art): it holds no bytes until something reads
    // them (the renderer's upload, GetPixel, Clone), when `source` makes them, and ReleasePixels gives them
    // back once the GPU has its copy. The first write makes it an ordinary texture that keeps its bytes.
    static std::shared_ptr<Texture> CreateOnDemand(int width, int height, PixelSource source);
    // The image resource "Texture/" + name, loaded once and shared by every caller (a cache by name).
    // Null, with a log line, when there is no such image. Painted textures should be Cloned per scene.
    static std::shared_ptr<Texture> Load(const std::string& name);
    // Forgets the cache of loaded textures (tests; a reload after assets changed).
    static void ClearCache();

    // An independent copy with the same texels and settings (a scene's own copy of a shared texture).
    std::shared_ptr<Texture> Clone() const;

    std::string name; // resource name or a builder's label, for logs
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Clamp;

    int width() const { return w; }
    int height() const { return h; }

    // Clear black (0, 0, 0, 0) outside the texture.
    Color GetPixel(int x, int y) const;
    // Ignored outside the texture. Channels are clamped to [0, 1] and stored as 8 bits.
    void SetPixel(int x, int y, Color color);
    // All pixels, element x + y * width.
    std::vector<Color> GetPixels() const;
    // Writes all pixels from a row-major array; an array of the wrong size is refused with a log line.
    bool SetPixels(std::span<const Color> colors);
    // Fills the whole texture with one colour.
    void Fill(Color color);
    // Every pixel of `from`, a texture of the same size (another size is refused with a log line): the bytes
    // are shared, as a clone's, until either of the two writes.
    bool CopyPixels(const Texture& from);
    // Bilinear sample at texture coordinate (u, v), honouring wrapMode; texel centres at (x + 0.5) / width.
    Color GetPixelBilinear(float u, float v) const;

    // A colour's RGBA8 as SetPixel stores it (channels clamped to [0, 1], NaN as 0).
    static std::array<uint8_t, 4> ToRgba8(Color color);
    // The colour GetPixel reads from a pixel's four bytes.
    static Color FromRgba8(const uint8_t* rgba)
    {
        constexpr float TO_FLOAT = 1.0f / 255.0f;
        return {rgba[0] * TO_FLOAT, rgba[1] * TO_FLOAT, rgba[2] * TO_FLOAT, rgba[3] * TO_FLOAT};
    }
    // For writers of whole rows: row y's 4 * width bytes (y must lie inside the texture). The writer reports
    // the rectangle it changed with MarkWritten, or Apply does not upload it.
    uint8_t* RowBytes(int y);
    // The same for every row at once (row y starts 4 * width * y bytes in), for writers of many rows.
    uint8_t* PixelBytes();
    // Adds a rectangle to the writes the next Apply publishes.
    void MarkWritten(PixelRect rect);

    // Publishes the writes since the last Apply for upload.
    void Apply();
    // The rectangle to upload since the renderer last asked (empty when nothing changed); clears it.
    PixelRect TakeDirtyRect();
    // What TakeDirtyRect would return, left in place.
    PixelRect pendingRect() const { return toUpload; }
    // Bumped by every Apply that published writes; the renderer compares it with what it uploaded.
    uint64_t version() const { return changeVersion; }
    // A number unique to this texture for the process's lifetime (renderer caches key on it).
    uint64_t id() const { return uniqueId; }

    // RGBA8 bytes, row 0 first, 4 * width * height of them: what the renderer uploads.
    std::span<const uint8_t> data() const
    {
        MakePixels();
        return Bytes();
    }
    // An on-demand texture frees its bytes (the renderer calls this after an upload); others keep theirs.
    void ReleasePixels();
    // Whether the bytes are made on request (CreateOnDemand or a fill, nothing else written since).
    bool onDemand() const { return source != nullptr; }

    Texture(int width, int height, Color fill);         // use Create; public for make_shared
    Texture(int width, int height, PixelSource source); // use CreateOnDemand
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

private:
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
    // The bytes wherever they are held: this texture's own, or those it shares with clones.
    const std::vector<uint8_t>& Bytes() const { return shared ? *shared : texels; }
    // Before every read: an on-demand texture's bytes, made if they were released.
    void MakePixels() const
    {
        if (source && !shared && texels.empty()) MakeFromSource();
    }
    void MakeFromSource() const;
    // Drops this texture's bytes for those of `from` (shared, or its fill repeated).
    void TakeBytesOf(const Texture& from);
    // Before every write: bytes of its own, kept from now on.
    void Own();
    void DropSource()
    {
        source = nullptr;
        sourceIsFill = false;
    }

    int w = 1, h = 1;
    mutable std::vector<uint8_t> texels; // RGBA8, 4 * w * h, when held alone; else empty
    // Bytes shared with clones, never written while shared: the first writer takes a copy of its own.
    mutable std::shared_ptr<std::vector<uint8_t>> shared;
    PixelSource source;        // set while the bytes are made on request
    bool sourceIsFill = false; // the source is a fill of one colour, which a clone can repeat
    PixelRect written;         // writes since the last Apply
    PixelRect toUpload;        // published by Apply, taken by the renderer
    uint64_t changeVersion = 1;
    uint64_t uniqueId = 0;
};

} // namespace engine
