/*
 * Stores a texture's bytes in one of three states: held alone in texels, shared with clones, or
 * not made yet, with a source able to make them. Reads make missing bytes first and then look in
 * whichever place holds them; writes first secure bytes of the texture's own or replace the
 * contents outright. Changed rectangles gather in written, move to toUpload on Apply and leave
 * through TakeDirtyRect. Even const reads can build or rehouse the bytes, and nothing here locks
 * them.
 */
#include "engine/render/Texture.h"

#include "engine/Log.h"
#include "engine/Resources.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>

namespace engine
{

namespace
{

// Atomic, so textures constructed on different threads still get distinct ids; counting starts at
// 1, which leaves 0 unused.
std::atomic<uint64_t> nextTextureId{1};

// The map holds strong references, so a loaded texture stays alive until ClearCache even when no
// caller keeps it.
std::map<std::string, std::shared_ptr<Texture>>& Cache()
{
    static std::map<std::string, std::shared_ptr<Texture>> cache;
    return cache;
}

// For example, 0.5 scales to 127.5 and is stored as 128.
uint8_t ToByte(float channel)
{
    if (!(channel > 0.0f)) // NaN too
        return 0;
    if (channel >= 1.0f) return 255;
    // Rounds half away from zero like lround, without the library call: the sum is exact in double.
    return static_cast<uint8_t>(static_cast<double>(channel * 255.0f) + 0.5);
}

// Texel index along one axis for a wrapped or clamped coordinate.
int WrapIndex(int i, int size, WrapMode mode)
{
    if (mode == WrapMode::Repeat)
    {
        // The remainder takes the sign of i: with size 4, index -1 gives -1, which the next line
        // turns into 3.
        int m = i % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(i, 0, size - 1);
}

} // namespace

PixelRect PixelRect::Union(PixelRect other) const
{
    // An empty rectangle still has a position, (0, 0) by default, which would stretch the union
    // towards it.
    if (other.empty()) return *this;
    if (empty()) return other;
    int x0 = std::min(x, other.x);
    int y0 = std::min(y, other.y);
    int x1 = std::max(x + width, other.x + other.width);
    int y1 = std::max(y + height, other.y + other.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::Intersection(PixelRect other) const
{
    const int x0 = std::max(x, other.x), y0 = std::max(y, other.y);
    // These ends are exclusive, so rectangles that only touch do not meet: columns [0, 4) and [4,
    // 8) give x0 = x1 = 4 and an empty result.
    const int x1 = std::min(x + width, other.x + other.width), y1 = std::min(y + height, other.y + other.height);
    if (empty() || other.empty() || x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

Texture::Texture(int width, int height, Color fill) : Texture(width, height, PixelSource())
{
    Fill(fill);
    // Fill marked the whole texture, but starting contents do not count as a write; a mark left
    // here would also stop ReleasePixels from freeing them.
    written = {};
    toUpload = {};
}

Texture::Texture(int width, int height, PixelSource pixels) : source(std::move(pixels)), uniqueId(nextTextureId++)
{
    // Keeps 4 * w * h well inside int and memory: 8192 x 8192 is far beyond any texture of ours.
    constexpr int MAX_SIDE = 8192;
    if (width < 1 || height < 1 || width > MAX_SIDE || height > MAX_SIDE)
        Log::Warning("texture", "size {} x {} out of range, clamped to 1..{}", width, height, MAX_SIDE);
    w = std::clamp(width, 1, MAX_SIDE);
    h = std::clamp(height, 1, MAX_SIDE);
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill)
{
    return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::CreateOnDemand(int width, int height, PixelSource source)
{
    // Without a source nothing could make the bytes, so a clear fill stands in.
    if (!source) return Create(width, height);
    return std::make_shared<Texture>(width, height, std::move(source));
}

void Texture::MakeFromSource() const
{
    // Sized and zeroed first, so the source gets a span of the full size and any byte it skips
    // stays 0.
    texels.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
    source(texels);
}

void Texture::Own()
{
    // Must come before DropSource below: once the source is gone, bytes not yet made could no
    // longer be produced.
    MakePixels();
    if (shared)
    {
        // The last holder takes the bytes; otherwise a copy, leaving the others theirs.
        if (shared.use_count() == 1)
            texels = std::move(*shared);
        else
            texels = *shared;
        shared.reset();
    }
    DropSource();
}

void Texture::ReleasePixels()
{
    // Without a source the bytes could not be made again, and with writes or an upload pending
    // they are still needed. The renderer therefore has to take the dirty rectangle before this
    // frees anything.
    if (!source || !written.empty() || !toUpload.empty()) return;
    // Swapping with a temporary returns the memory, whereas clear() would keep the capacity.
    // Clones that share the block keep it alive after the reset below.
    std::vector<uint8_t>().swap(texels);
    shared.reset();
}

std::shared_ptr<Texture> Texture::Load(const std::string& name)
{
    auto& cache = Cache();
    if (auto found = cache.find(name); found != cache.end()) return found->second;
    std::optional<Resources::Image> image = Resources::LoadImage("Texture/" + name);
    // The byte count is checked against the size because the row copy below relies on it to stay
    // inside the image.
    if (!image || image->width < 1 || image->height < 1 ||
        image->rgba.size() != static_cast<size_t>(image->width) * static_cast<size_t>(image->height) * 4)
    {
        Log::Error("texture", "no texture \"{}\"", name);
        return nullptr;
    }
    auto texture = Create(image->width, image->height);
    if (texture->width() != image->width || texture->height() != image->height)
        return nullptr; // too large: Create logged it
    texture->name = name;
    // Image rows run from the top of the picture; ours from the bottom (row 0 at v = 0).
    const size_t rowBytes = static_cast<size_t>(image->width) * 4;
    std::vector<uint8_t> rows(image->rgba.size());
    // Row y is copied from row height - 1 - y: in an image 4 rows high, row 0 comes from row 3.
    for (int y = 0; y < image->height; y++)
        std::copy_n(image->rgba.begin() + static_cast<ptrdiff_t>(rowBytes * static_cast<size_t>(image->height - 1 - y)),
                    rowBytes, rows.begin() + static_cast<ptrdiff_t>(rowBytes * static_cast<size_t>(y)));
    // Create left a clear fill as the source. If it stayed, ReleasePixels could free the loaded
    // bytes and the next read would bring back clear ones.
    texture->DropSource();
    texture->texels = std::move(rows);
    texture->written = {};
    texture->toUpload = {};
    // Only successful loads are cached, so a name that failed is looked up again at the next call.
    cache[name] = texture;
    return texture;
}

void Texture::ClearCache()
{
    Cache().clear();
}

std::shared_ptr<Texture> Texture::Clone() const
{
    // The clone gets an id of its own and its version starts afresh, so neither can be used to
    // match it with the original.
    auto copy = std::make_shared<Texture>(w, h, PixelSource());
    copy->name = name;
    copy->filterMode = filterMode;
    copy->wrapMode = wrapMode;
    copy->TakeBytesOf(*this);
    copy->written = {};
    copy->toUpload = {};
    return copy;
}

void Texture::TakeBytesOf(const Texture& from)
{
    // This texture's bytes go first, so `from` must be a different texture; CopyPixels checks for
    // that before calling.
    std::vector<uint8_t>().swap(texels);
    shared.reset();
    DropSource();
    // Only a fill is repeated. Any other source is run below and its result shared, so the clone
    // does not run it again.
    if (from.sourceIsFill && from.texels.empty() && !from.shared)
    {
        // A fill not made yet: this one repeats it when it needs bytes.
        source = from.source;
        sourceIsFill = true;
        return;
    }
    // The bytes are shared until one of the two writes.
    from.MakePixels();
    // The buffer moves into a shared block and from.texels is left empty, as Bytes expects. A
    // pointer obtained earlier from PixelBytes now reaches shared bytes, so it must be fetched
    // again before writing.
    if (!from.shared) from.shared = std::make_shared<std::vector<uint8_t>>(std::exchange(from.texels, {}));
    shared = from.shared;
}

bool Texture::CopyPixels(const Texture& from)
{
    if (&from == this) return true;
    if (from.w != w || from.h != h)
    {
        Log::Error("texture", "CopyPixels from \"{}\" ({} x {}) to \"{}\" ({} x {}): the sizes differ; ignored",
                   from.name, from.w, from.h, name, w, h);
        return false;
    }
    TakeBytesOf(from);
    MarkWritten({0, 0, w, h});
    return true;
}

Color Texture::GetPixel(int x, int y) const
{
    if (!Inside(x, y)) return Color::clear();
    MakePixels();
    return FromRgba8(&Bytes()[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4]);
}

void Texture::SetPixel(int x, int y, Color color)
{
    if (!Inside(x, y)) return;
    // Needed before indexing texels, which is empty while the bytes are shared or not made yet.
    Own();
    uint8_t* p = &texels[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(color.r);
    p[1] = ToByte(color.g);
    p[2] = ToByte(color.b);
    p[3] = ToByte(color.a);
    // One pixel inside the rectangle already written is the common case of a stroke.
    if (!written.empty() && x >= written.x && y >= written.y && x < written.x + written.width &&
        y < written.y + written.height)
        return;
    MarkWritten({x, y, 1, 1});
}

std::array<uint8_t, 4> Texture::ToRgba8(Color color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

uint8_t* Texture::RowBytes(int y)
{
    assert(y >= 0 && y < h && "RowBytes takes a row inside the texture");
    // Where assert is compiled out, the clamp keeps the pointer on an existing row.
    return PixelBytes() + static_cast<size_t>(std::clamp(y, 0, h - 1)) * static_cast<size_t>(w) * 4;
}

uint8_t* Texture::PixelBytes()
{
    Own();
    return texels.data();
}

std::vector<Color> Texture::GetPixels() const
{
    MakePixels();
    const std::vector<uint8_t>& bytes = Bytes();
    std::vector<Color> out(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (size_t i = 0; i < out.size(); i++)
    {
        out[i] = FromRgba8(&bytes[i * 4]);
    }
    return out;
}

bool Texture::SetPixels(std::span<const Color> colors)
{
    if (colors.size() != static_cast<size_t>(w) * static_cast<size_t>(h))
    {
        Log::Error("texture", "SetPixels on \"{}\" ({} x {}) with {} colours, expected {}; ignored", name, w, h,
                   colors.size(), static_cast<size_t>(w) * static_cast<size_t>(h));
        return false;
    }
    DropSource(); // every byte is written: none need making
    shared.reset();
    texels.resize(colors.size() * 4);
    for (size_t i = 0; i < colors.size(); i++)
    {
        uint8_t* p = &texels[i * 4];
        p[0] = ToByte(colors[i].r);
        p[1] = ToByte(colors[i].g);
        p[2] = ToByte(colors[i].b);
        p[3] = ToByte(colors[i].a);
    }
    MarkWritten({0, 0, w, h});
    return true;
}

void Texture::Fill(Color color)
{
    const std::array<uint8_t, 4> rgba = ToRgba8(color);
    // Captures the four bytes by value, because the lambda may be stored as the source and run
    // long after this call.
    auto fill = [rgba](std::span<uint8_t> bytes)
    {
        if (rgba[0] == rgba[1] && rgba[0] == rgba[2] && rgba[0] == rgba[3])
            std::memset(bytes.data(), rgba[0], bytes.size()); // clear, black or white: the common fills
        else
            for (size_t i = 0; i + 4 <= bytes.size(); i += 4)
                std::copy_n(rgba.begin(), 4, &bytes[i]);
    };
    shared.reset();
    // A texture that shared its bytes also comes this way, since its texels were empty; the old
    // contents are never copied just to be overwritten.
    if (texels.empty())
    {
        // Nothing held: the fill is made when the bytes are first needed.
        source = fill;
        sourceIsFill = true;
    }
    else
    {
        DropSource();
        fill(texels);
    }
    MarkWritten({0, 0, w, h});
}

Color Texture::GetPixelBilinear(float u, float v) const
{
    // Converting NaN or infinity to int further down would be undefined.
    if (!std::isfinite(u) || !std::isfinite(v)) return Color::clear();
    // Keeps the floor below well inside int range; beyond that only the wrap matters.
    float fx = std::clamp(u * static_cast<float>(w) - 0.5f, -1.0e6f, 1.0e6f);
    float fy = std::clamp(v * static_cast<float>(h) - 0.5f, -1.0e6f, 1.0e6f);
    // With w = 4, u = 0.5 gives fx = 1.5, so texels 1 and 2 mix equally. At u = 0, fx = -0.5 and
    // x0 = -1: Clamp uses texel 0 twice, while Repeat mixes texel 3 with texel 0.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0);
    float ty = fy - static_cast<float>(y0);
    int xa = WrapIndex(x0, w, wrapMode), xb = WrapIndex(x0 + 1, w, wrapMode);
    int ya = WrapIndex(y0, h, wrapMode), yb = WrapIndex(y0 + 1, h, wrapMode);
    Color bottom = GetPixel(xa, ya) * (1 - tx) + GetPixel(xb, ya) * tx;
    Color top = GetPixel(xa, yb) * (1 - tx) + GetPixel(xb, yb) * tx;
    return bottom * (1 - ty) + top * ty;
}

void Texture::MarkWritten(PixelRect rect)
{
    // One bounding box is kept, so distant writes cover what lies between: pixels (0, 0) and (9,
    // 9) mark 100 texels. The rectangle is not clipped, so callers must pass one inside the
    // texture.
    written = written.Union(rect);
}

void Texture::Apply()
{
    // Without writes the version stays put, so a needless Apply does not look like a change.
    if (written.empty()) return;
    // Joined with what the renderer has not taken yet, so two Applies before one upload lose
    // nothing.
    toUpload = toUpload.Union(written);
    written = {};
    changeVersion++;
}

PixelRect Texture::TakeDirtyRect()
{
    PixelRect rect = toUpload;
    toUpload = {};
    return rect;
}

} // namespace engine
