// The textures the pen reads and writes, made in code: the canvas and its normal decal, the nail, its
// mask and the hand decal, and the brush stamps.
#include "engine/Color.h"
#include "engine/Math.h"
#include "engine/render/Texture.h"
#include "game/scenes/art/Art.h"
#include "game/scenes/art/ArtKit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace salon::art
{

namespace
{

constexpr int STAMP_COUNT = 3;        // the pen cycles through them, so the edge of a stroke varies
constexpr int NAIL_PEN_SIZE = 36;     // nail and hand stamp, pixels
constexpr int NAIL_PEN_DIAMETER = 32; // its round brush: a quarter of the plate across
constexpr int NAIL_BORDER = 2;        // the pen never paints the nail's outer two pixels
constexpr engine::Color FLAT_NORMAL{0.5f, 0.5f, 1.0f, 1.0f};

// The brush outline's radius at angle `a` for stamp `j`: round with a slight, stamp-specific wobble.
float BrushRadius(float a, int j)
{
    const float radius = BRUSH_DIAMETER * 0.5f;
    const float phase = static_cast<float>(j) * 2.1f;
    return radius * (1.0f + 0.045f * std::sin(3 * a + phase) + 0.03f * std::sin(7 * a + 2 * phase) -
                     0.04f * static_cast<float>(j == 2));
}

std::shared_ptr<engine::Texture> MakeStamp(int j)
{
    auto stamp = engine::Texture::Create(STAMP_SIZE, STAMP_SIZE, engine::Color::black());
    stamp->name = "pens" + std::to_string(j);
    const float centre = STAMP_SIZE * 0.5f;
    for (int y = 0; y < STAMP_SIZE; y++)
        for (int x = 0; x < STAMP_SIZE; x++)
        {
            const float dx = static_cast<float>(x) + 0.5f - centre, dy = static_cast<float>(y) + 0.5f - centre;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Red crosses 0.5 at the outline; a pixel-wide soft edge for anyone who looks at the picture.
            const float red = engine::Mathf::Clamp01(0.5f + (BrushRadius(std::atan2(dy, dx), j) - d) * 0.5f);
            stamp->SetPixel(x, y, {red, red, red, 1});
        }
    stamp->Apply();
    return stamp;
}

// Height of a brush dab at a pixel: a low ridge where the paint piles at the rim and bristle streaks
// across, zero outside.
float DabHeight(float dx, float dy, int j)
{
    const float d = std::sqrt(dx * dx + dy * dy);
    const float r = BrushRadius(std::atan2(dy, dx), j);
    if (d >= r) return 0;
    const float k = d / r;
    const float ridge = std::exp(-std::pow((k - 0.86f) / 0.1f, 2.0f));
    const float angle = 0.6f + static_cast<float>(j) * 1.1f;
    const float along = dx * std::cos(angle) + dy * std::sin(angle);
    const float across = -dx * std::sin(angle) + dy * std::cos(angle);
    const float bristles = 0.25f * std::sin(across * 1.3f + 2.0f * std::sin(along * 0.09f)) * (1.0f - k * k);
    return ridge + bristles;
}

std::shared_ptr<engine::Texture> MakeStampNormal(int j)
{
    auto normals = engine::Texture::Create(STAMP_SIZE, STAMP_SIZE, FLAT_NORMAL);
    normals->name = "penNormals" + std::to_string(j);
    const float centre = STAMP_SIZE * 0.5f;
    constexpr float STRENGTH = 0.25f; // slope per unit of height per pixel: a gentle relief
    for (int y = 0; y < STAMP_SIZE; y++)
        for (int x = 0; x < STAMP_SIZE; x++)
        {
            const float dx = static_cast<float>(x) + 0.5f - centre, dy = static_cast<float>(y) + 0.5f - centre;
            if (DabHeight(dx, dy, j) <= 0 && std::sqrt(dx * dx + dy * dy) >= BrushRadius(std::atan2(dy, dx), j))
                continue;
            const float gx = DabHeight(dx + 1, dy, j) - DabHeight(dx - 1, dy, j);
            const float gy = DabHeight(dx, dy + 1, j) - DabHeight(dx, dy - 1, j);
            const engine::Vector3 n = engine::Normalized({-gx * STRENGTH, -gy * STRENGTH, 1.0f});
            normals->SetPixel(x, y, {n.x * 0.5f + 0.5f, n.y * 0.5f + 0.5f, n.z * 0.5f + 0.5f, 1});
        }
    normals->Apply();
    return normals;
}

// One picture per stamp, in the order the pen cycles through them, drawn once per machine (art cache).
std::vector<std::shared_ptr<engine::Texture>> EveryStamp(const std::string& kind,
                                                         std::shared_ptr<engine::Texture> (*make)(int))
{
    std::vector<std::shared_ptr<engine::Texture>> out;
    for (int j = 0; j < STAMP_COUNT; j++)
        out.push_back(
            kit::CachedTexture(kind + std::to_string(j), STAMP_SIZE, STAMP_SIZE, [make, j] { return make(j); }));
    return out;
}

std::shared_ptr<engine::Texture> DrawCanvas();
std::shared_ptr<engine::Texture> DrawNail();

} // namespace

// The pictures below are drawn once per machine (art cache) and read once per process; every scene gets its
// own copy to paint on.
std::shared_ptr<engine::Texture> NewCanvasTexture()
{
    static const std::shared_ptr<const engine::Texture> drawn =
        kit::CachedTexture("canvas", CANVAS_SIZE, CANVAS_SIZE, DrawCanvas);
    return drawn->Clone();
}

std::shared_ptr<engine::Texture> NewNailTexture()
{
    static const std::shared_ptr<const engine::Texture> drawn =
        kit::CachedTexture("nail", NAIL_TEXTURE_SIZE, NAIL_TEXTURE_SIZE, DrawNail);
    return drawn->Clone();
}

namespace
{

std::shared_ptr<engine::Texture> DrawCanvas()
{
    auto canvas = engine::Texture::Create(CANVAS_SIZE, CANVAS_SIZE, palette::PAPER);
    canvas->name = "canvas";
    std::vector<engine::Color> pixels(static_cast<size_t>(CANVAS_SIZE) * CANVAS_SIZE);
    for (int y = 0; y < CANVAS_SIZE; y++)
        for (int x = 0; x < CANVAS_SIZE; x++)
        {
            // Fibres: a soft cloud plus a fine speckle, about one percent either way.
            const float fx = static_cast<float>(x), fy = static_cast<float>(y);
            const float grain =
                (kit::Noise(fx / 24.0f, fy / 24.0f, 1) - 0.5f) * 0.018f + (kit::Hash(x, y, 2) - 0.5f) * 0.012f;
            const engine::Color c = palette::PAPER;
            pixels[static_cast<size_t>(x + y * CANVAS_SIZE)] = {c.r + grain, c.g + grain, c.b + grain * 1.2f, 1};
        }
    canvas->SetPixels(pixels);
    canvas->Apply();
    return canvas;
}

std::shared_ptr<engine::Texture> DrawNail()
{
    auto nail = engine::Texture::Create(NAIL_TEXTURE_SIZE, NAIL_TEXTURE_SIZE, palette::NAIL_BARE);
    nail->name = "nail";
    const float size = static_cast<float>(NAIL_TEXTURE_SIZE);
    for (int y = 0; y < NAIL_TEXTURE_SIZE; y++)
        for (int x = 0; x < NAIL_TEXTURE_SIZE; x++)
        {
            // v runs from the cuticle (0) to the free edge (1): a pale moon at the cuticle, a whiter free edge.
            const float u = (static_cast<float>(x) + 0.5f) / size, v = (static_cast<float>(y) + 0.5f) / size;
            const float du = (u - 0.5f) / 0.36f, dv = v / 0.22f;
            const float moon = engine::Mathf::Clamp01((1.0f - std::sqrt(du * du + dv * dv)) * 6.0f);
            const float edge = engine::Mathf::Clamp01((v - 0.86f) * 12.0f);
            engine::Color c = engine::Color::Lerp(palette::NAIL_BARE, {1.0f, 0.95f, 0.94f, 1}, moon * 0.7f);
            c = engine::Color::Lerp(c, {1.0f, 0.98f, 0.96f, 1}, edge * 0.8f);
            nail->SetPixel(x, y, c);
        }
    nail->Apply();
    return nail;
}

} // namespace

std::shared_ptr<engine::Texture> NewCanvasNormalTexture()
{
    auto normal = engine::Texture::Create(CANVAS_SIZE, CANVAS_SIZE, FLAT_NORMAL);
    normal->name = "canvasNormal";
    return normal;
}

std::shared_ptr<engine::Texture> NewHandTexture()
{
    auto hand = engine::Texture::Create(NAIL_TEXTURE_SIZE, NAIL_TEXTURE_SIZE, {1, 1, 1, 0});
    hand->name = "hand";
    return hand;
}

const std::vector<std::shared_ptr<engine::Texture>>& PenStamps()
{
    static const std::vector<std::shared_ptr<engine::Texture>> stamps = EveryStamp("pens", MakeStamp);
    return stamps;
}

const std::vector<std::shared_ptr<engine::Texture>>& PenStampNormals()
{
    static const std::vector<std::shared_ptr<engine::Texture>> normals = EveryStamp("penNormals", MakeStampNormal);
    return normals;
}

std::shared_ptr<engine::Texture> NailPenStamp()
{
    static const std::shared_ptr<engine::Texture> stamp = []
    {
        auto t = engine::Texture::Create(NAIL_PEN_SIZE, NAIL_PEN_SIZE, engine::Color::black());
        t->name = "nailPen";
        const float centre = NAIL_PEN_SIZE * 0.5f;
        for (int y = 0; y < NAIL_PEN_SIZE; y++)
            for (int x = 0; x < NAIL_PEN_SIZE; x++)
            {
                const float dx = static_cast<float>(x) + 0.5f - centre, dy = static_cast<float>(y) + 0.5f - centre;
                const float red =
                    engine::Mathf::Clamp01(0.5f + (NAIL_PEN_DIAMETER * 0.5f - std::sqrt(dx * dx + dy * dy)) * 0.5f);
                t->SetPixel(x, y, {red, red, red, 1});
            }
        t->Apply();
        return t;
    }();
    return stamp;
}

std::shared_ptr<engine::Texture> NailMaskTexture()
{
    static const std::shared_ptr<engine::Texture> mask = []
    {
        auto t = engine::Texture::Create(NAIL_TEXTURE_SIZE, NAIL_TEXTURE_SIZE, engine::Color::black());
        t->name = "nailMask";
        for (int y = NAIL_BORDER; y < NAIL_TEXTURE_SIZE - NAIL_BORDER; y++)
            for (int x = NAIL_BORDER; x < NAIL_TEXTURE_SIZE - NAIL_BORDER; x++)
                t->SetPixel(x, y, engine::Color::white());
        t->Apply();
        return t;
    }();
    return mask;
}

} // namespace salon::art
