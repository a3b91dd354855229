// Writes the game's pictures into assets/Texture/: the shop icons of the nail shapes and the pens (by
// their configuration `iconName`) and the nail designs (by `diffuseTex`). Run by hand after changing a
// look; the PNGs are committed:
//     build/<dir>/tools/make_textures [assets/Texture] [--sheet sheet.png]
// --sheet also writes every picture side by side on a pastel ground, for looking at them; --icon FILE
// also writes the game's application icon (packaging/colour-salon.png, 256 x 256).
//
// Pictures are drawn from signed distances (pixels, negative inside) with a pixel-wide smooth edge, in
// straight alpha. Designs give each colour of the recipe exactly its share of the area (colours are laid
// by quantiles of a pattern field), so a design's mean colour is the recipe's mix colour.
#include "engine/Color.h"
#include "engine/Math.h"
#include "game/scenes/art/ArtKit.h"
#include "game/scenes/art/NailShapes.h"
#include "game/scenes/art/PenLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stb/stb_image_write.h>
#include <string>
#include <vector>

namespace
{

using engine::Color;
using engine::Vector2;
using salon::art::PenLook;
// The grain the game's own art uses, so a picture and a built look share one noise.
using salon::art::kit::Hash;
using salon::art::kit::Noise;

constexpr float PI = 3.14159265358979f;

Color Html(const char* text)
{
    return engine::Color::ParseHtml(text).value_or(Color(1, 0, 1, 1));
}

// --- Pictures -------------------------------------------------------------------------------------------

// Straight-alpha RGBA, row 0 at the top (as written to the file).
struct Picture
{
    int width = 0, height = 0;
    std::vector<Color> pixels;

    Picture(int w, int h, Color fill = Color(0, 0, 0, 0))
        : width(w), height(h), pixels(static_cast<size_t>(w * h), fill)
    {
    }
    Color& At(int x, int y) { return pixels[static_cast<size_t>(x + y * width)]; }
};

using Field = std::function<float(Vector2)>; // signed distance in pixels
using Paint = std::function<Color(Vector2)>; // colour at a point

void Over(Color& dst, Color src, float coverage)
{
    const float a = src.a * coverage;
    const float out = a + dst.a * (1 - a);
    if (out <= 1e-6f)
    {
        dst = Color(0, 0, 0, 0);
        return;
    }
    dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / out;
    dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / out;
    dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / out;
    dst.a = out;
}

// Draws where the field is negative, with a one-pixel smooth edge (`soft` pixels for blurred shapes).
void Fill(Picture& pic, const Field& field, const Paint& paint, float soft = 1.0f)
{
    for (int y = 0; y < pic.height; y++)
        for (int x = 0; x < pic.width; x++)
        {
            const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float d = field(p);
            const float coverage = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
            if (coverage > 0) Over(pic.At(x, y), paint(p), coverage);
        }
}

void Fill(Picture& pic, const Field& field, Color color, float soft = 1.0f)
{
    Fill(
        pic, field, [color](Vector2) { return color; }, soft);
}

// A soft shadow of a shape, moved down by `drop` pixels.
void Shadow(Picture& pic, const Field& field, float drop, float blur, float alpha)
{
    Fill(
        pic, [&](Vector2 p) { return field(p - Vector2(0, drop)) + blur * 0.5f; }, Color(0.35f, 0.2f, 0.3f, alpha),
        blur);
}

bool Write(const Picture& pic, const std::filesystem::path& path)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(pic.pixels.size() * 4);
    for (const Color& c : pic.pixels)
        for (float v : {c.r, c.g, c.b, c.a})
            bytes.push_back(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
    if (!stbi_write_png(path.string().c_str(), pic.width, pic.height, 4, bytes.data(), pic.width * 4))
    {
        std::fprintf(stderr, "make_textures: cannot write %s\n", path.string().c_str());
        return false;
    }
    std::printf("wrote %s\n", path.string().c_str());
    return true;
}

// --- Distances ------------------------------------------------------------------------------------------

float Disc(Vector2 p, Vector2 c, float r)
{
    return glm::length(p - c) - r;
}

float Segment(Vector2 p, Vector2 a, Vector2 b, float r)
{
    const Vector2 pa = p - a, ba = b - a;
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Any simple polygon: distance to the nearest edge, negative inside (even-odd rule).
float Polygon(Vector2 p, const std::vector<Vector2>& points)
{
    float best = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    {
        const Vector2 a = points[j], b = points[i];
        best = std::min(best, Segment(p, a, b, 0));
        if ((b.y > p.y) != (a.y > p.y) && p.x < (a.x - b.x) * (p.y - b.y) / (a.y - b.y) + b.x) inside = !inside;
    }
    return inside ? -best : best;
}

float Box(Vector2 p, Vector2 centre, Vector2 half, float radius)
{
    const Vector2 q = glm::abs(p - centre) - (half - Vector2(radius));
    return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// --- Nail shape icons -----------------------------------------------------------------------------------

constexpr int ICON = 256;

Picture NailIcon(const std::string& shape)
{
    Picture pic(ICON, ICON);
    constexpr float SCALE = 100.0f; // pixels per plate width, the same for every shape
    const float cuticle = 214.0f;   // image y of the cuticle edge
    // Plate (x, z) to image: z grows upward on the picture.
    std::vector<Vector2> outline;
    for (Vector2 q : salon::art::NailOutline(shape, 64))
        outline.emplace_back(ICON * 0.5f + q.x * SCALE, cuticle - (q.y - salon::art::NAIL_CUTICLE_Z) * SCALE);
    const Field nail = [&](Vector2 p) { return Polygon(p, outline); };
    const float tipY = cuticle - (salon::art::NailTipZ(shape) - salon::art::NAIL_CUTICLE_Z) * SCALE;
    // The fingertip under it: a rounded finger running off the bottom of the picture.
    const float fingerHalf = SCALE * 0.72f;
    const Field finger = [&](Vector2 p) {
        return Segment(p, {ICON * 0.5f, std::max(tipY + 40.0f, 96.0f)}, {ICON * 0.5f, ICON + 80.0f}, fingerHalf);
    };
    Shadow(pic, finger, 6, 10, 0.22f);
    Fill(pic, finger,
         [&](Vector2 p)
         {
             const float k = std::clamp((p.x - ICON * 0.5f) / fingerHalf, -1.0f, 1.0f);
             return Color::Lerp(Html("#FFE0CF"), Html("#F2BBA4"), 0.5f + 0.5f * k * std::abs(k));
         });
    // Skin fold at the cuticle.
    Fill(
        pic,
        [&](Vector2 p) {
            return Segment(p, {ICON * 0.5f - 40, cuticle + 8}, {ICON * 0.5f + 40, cuticle + 8}, 5);
        },
        Color(0.9f, 0.6f, 0.55f, 0.35f), 3);
    Shadow(pic, nail, 3, 5, 0.25f);
    Fill(pic, nail,
         [&](Vector2 p)
         {
             const float t = std::clamp((cuticle - p.y) / (cuticle - tipY), 0.0f, 1.0f);
             return Color::Lerp(Html("#FF7FA8"), Html("#FFB3CC"), t);
         });
    // Gloss: a soft streak along the left of the plate, inside it.
    Fill(
        pic,
        [&](Vector2 p) {
            return std::max(nail(p) + 10,
                            Segment(p, {ICON * 0.5f - 22, cuticle - 22}, {ICON * 0.5f - 14, tipY + 26}, 8));
        },
        Color(1, 1, 1, 0.55f), 3);
    return pic;
}

// --- Pen icons ------------------------------------------------------------------------------------------

Picture PenIcon(const PenLook& look)
{
    Picture pic(ICON, ICON);
    // The pen's own frame: `a` along it from the tip (0) toward the top, `b` across; drawn diagonally.
    const Vector2 origin(58, 206);
    const Vector2 axis = glm::normalize(Vector2(1, -1.1f));
    const Vector2 across(-axis.y, axis.x);
    auto toPen = [=](Vector2 p)
    {
        const Vector2 d = p - origin;
        return Vector2(glm::dot(d, axis), glm::dot(d, across));
    };
    auto penBox = [=](float a0, float a1, float half, float radius)
    {
        return [=](Vector2 p)
        {
            const Vector2 q = toPen(p);
            return Box(q, {(a0 + a1) * 0.5f, 0}, {(a1 - a0) * 0.5f, half}, radius);
        };
    };
    auto penTaper = [=](float a0, float a1, float h0, float h1)
    {
        return [=](Vector2 p)
        {
            const Vector2 q = toPen(p);
            const std::vector<Vector2> quad{{a0, -h0}, {a1, -h1}, {a1, h1}, {a0, h0}};
            return Polygon(q, quad) - 1.5f;
        };
    };
    const Color polish = Html("#FF6F91");
    auto shade = [=](Color c)
    {
        return [=](Vector2 p)
        {
            const float k = std::clamp(toPen(p).y / 22.0f, -1.0f, 1.0f);
            return Color::Lerp(Color::Lerp(c, Color(1, 1, 1, 1), 0.35f), c * Color(0.82f, 0.8f, 0.84f, 1),
                               0.5f + 0.5f * k);
        };
    };

    // Tip.
    Field tip;
    float tipEnd = 46;
    switch (look.tip)
    {
    case PenLook::Tip::Brush:
        tip = penTaper(2, 46, 4, 13);
        break;
    case PenLook::Tip::Fine:
        tip = penTaper(0, 52, 1.5f, 8);
        tipEnd = 52;
        break;
    case PenLook::Tip::Flat:
        tip = penBox(4, 46, 17, 6);
        break;
    case PenLook::Tip::Dot:
        tip = [=](Vector2 p) { return Disc(toPen(p), {12, 0}, 11); };
        tipEnd = 24;
        break;
    case PenLook::Tip::Sponge:
        tip = penBox(0, 40, 17, 9);
        tipEnd = 40;
        break;
    case PenLook::Tip::Cone:
        tip = penTaper(0, 38, 2, 12);
        tipEnd = 38;
        break;
    }
    // Handle and its parts, from the ferrule up.
    std::vector<std::pair<Field, Color>> parts;
    const float f0 = tipEnd - 2, f1 = f0 + 18;
    if (look.tip == PenLook::Tip::Dot) parts.push_back({penBox(20, f1, 4, 3), look.trim});
    parts.push_back({penBox(f0, f1, 12, 4), look.trim});
    switch (look.top)
    {
    case PenLook::Top::Cap:
        parts.push_back({penBox(f1, f1 + 12, 22, 5), look.handle});
        parts.push_back({penBox(f1 + 10, f1 + 140, 19, 12), look.handle});
        parts.push_back({penBox(f1 + 100, f1 + 110, 19.5f, 3), look.trim});
        break;
    case PenLook::Top::Slim:
        parts.push_back({penTaper(f1, f1 + 150, 12, 9), look.handle});
        break;
    case PenLook::Top::Ball:
        parts.push_back({penBox(f1, f1 + 130, 10, 8), look.handle});
        parts.push_back({[=](Vector2 p) { return Disc(toPen(p), {f1 + 138, 0}, 15); }, look.trim});
        break;
    case PenLook::Top::Chunky:
        parts.push_back({penBox(f1, f1 + 110, 24, 16), look.handle});
        parts.push_back({penBox(f1 + 26, f1 + 44, 25, 6), look.trim});
        break;
    case PenLook::Top::Feather:
        parts.push_back({penTaper(f1, f1 + 110, 10, 8), look.handle});
        parts.push_back({[=](Vector2 p)
                         {
                             const Vector2 q = toPen(p) - Vector2(f1 + 150, 4);
                             return glm::length(Vector2(q.x / 62.0f, q.y / 24.0f)) * 24.0f - 24.0f;
                         },
                         look.trim});
        parts.push_back({[=](Vector2 p) { return Segment(toPen(p), {f1 + 96, 0}, {f1 + 206, 6}, 2.5f); }, look.handle});
        break;
    case PenLook::Top::Crystal:
    {
        parts.push_back(
            {[=](Vector2 p)
             {
                 const std::vector<Vector2> gem{{f1, -10}, {f1 + 100, -18}, {f1 + 128, 0}, {f1 + 100, 18}, {f1, 10}};
                 return Polygon(toPen(p), gem);
             },
             Color(look.handle.r, look.handle.g, look.handle.b, 0.85f)});
        parts.push_back({[=](Vector2 p) {
                             return Segment(toPen(p), {f1 + 8, -4}, {f1 + 96, -10}, 3);
                         },
                         Color(1, 1, 1, 0.8f)});
        break;
    }
    }
    const Field whole = [&](Vector2 p)
    {
        float d = tip(p);
        for (auto& [field, colour] : parts)
            d = std::min(d, field(p));
        return d;
    };
    Shadow(pic, whole, 8, 12, 0.22f);
    Fill(pic, tip, shade(polish));
    for (auto& [field, colour] : parts)
        Fill(pic, field, shade(colour));
    // A gloss line along the upper edge of the handle.
    Fill(
        pic,
        [&](Vector2 p)
        {
            const Vector2 q = toPen(p);
            return std::max(whole(p) + 5, Segment(q, {f1 + 6, -9}, {f1 + 100, -9}, 2.5f));
        },
        Color(1, 1, 1, 0.6f), 2);
    return pic;
}

// --- Nail designs ---------------------------------------------------------------------------------------

constexpr int DESIGN = 256;
constexpr int SUPER = 3; // samples per pixel side

struct Design
{
    const char* name;
    std::vector<const char*> colors; // as in the configuration
    std::vector<int> counts;
    // The pattern field over the picture (u, v in 0..1, v = 0 at the cuticle): low values take the first
    // colour, then the next, each by its share of the area.
    std::function<float(float u, float v)> field;
    // Optional: shares of the field's bands when they differ from the counts, and the colour each band
    // takes at a point (for two dot sets sharing one band).
    std::vector<int> bands = {};
    std::function<size_t(float u, float v, size_t band)> colorOf = nullptr;
};

float Fbm(float x, float y, int seed)
{
    float sum = 0, amp = 0.5f;
    for (int o = 0; o < 4; o++, amp *= 0.5f, x *= 2, y *= 2)
        sum += amp * Noise(x, y, seed + o);
    return sum;
}

// Distance to the nearest centre of a staggered grid of `n` columns.
float Dots(float u, float v, float n)
{
    const float row = std::floor(v * n);
    const float shift = std::fmod(row, 2.0f) * 0.5f;
    const float cu = (std::floor(u * n + shift) + 0.5f - shift) / n, cv = (row + 0.5f) / n;
    return std::hypot(u - cu, v - cv) * n;
}

// Distance to hearts on a staggered grid of `n` columns, in cell units: a diamond with a disc on each
// upper edge, the point toward the cuticle.
float Heart(float u, float v, float n)
{
    const float row = std::floor(v * n);
    const float shift = std::fmod(row, 2.0f) * 0.5f;
    const float x = (u * n + shift) - std::floor(u * n + shift) - 0.5f;
    const float y = v * n - row - 0.5f + 0.04f;
    constexpr float D = 0.29f; // centre to the diamond's corners
    const float diamond = (std::abs(x) + std::abs(y) - D) * 0.7071f;
    const float r = D * 0.7071f;
    const float lobes = std::min(std::hypot(x + D * 0.5f, y - D * 0.5f), std::hypot(x - D * 0.5f, y - D * 0.5f)) - r;
    return std::min(diamond, lobes);
}

// Round specks of random size on a jittered grid; inside a speck its own random value in [0, 1], outside
// a value below 0 that follows `ground` (so the ground colour takes the lowest band).
float Glitter(float u, float v, float cells, int seed, float ground)
{
    const int cx = static_cast<int>(std::floor(u * cells)), cy = static_cast<int>(std::floor(v * cells));
    float best = -1.0f + 0.5f * ground;
    for (int dy = -1; dy <= 1; dy++)
        for (int dx = -1; dx <= 1; dx++)
        {
            const int x = cx + dx, y = cy + dy;
            const float px = (static_cast<float>(x) + 0.2f + 0.6f * Hash(x, y, seed)) / cells;
            const float py = (static_cast<float>(y) + 0.2f + 0.6f * Hash(x, y, seed + 1)) / cells;
            const float radius = (0.38f + 0.4f * Hash(x, y, seed + 2)) / cells;
            if (std::hypot(u - px, v - py) < radius) best = std::max(best, Hash(x, y, seed + 3));
        }
    return best;
}

std::vector<Design> Designs()
{
    return {
        {"nail_tex_stripes_raspberry",
         {"#E76F9A", "#FFFFFF"},
         {1, 1},
         [](float u, float v)
         {
             const float s = (u * 0.8f + v) * 5.0f;
             return s - std::floor(s);
         }},
        {"nail_tex_dots_apricot", {"#FF6F61", "#FFD166"}, {1, 2}, [](float u, float v) { return Dots(u, v, 5); }},
        {"nail_tex_hearts_periwinkle", {"#5C6BC0", "#FFFFFF"}, {1, 2}, [](float u, float v) { return Heart(u, v, 4); }},
        {"nail_tex_marble_mauve",
         {"#7E5A7E", "#FFC2D4"},
         {1, 2},
         [](float u, float v)
         {
             const float w = Fbm(u * 3, v * 3, 11) * 4.0f;
             return std::abs(std::sin((u * 2.0f + v * 3.0f + w) * PI));
         }},
        {"nail_tex_glitter_coral",
         {"#FF6F61", "#FF8FB1", "#FFFFFF"},
         {2, 1, 1},
         // Coral underneath, specks of pink and white on top.
         [](float u, float v) { return Glitter(u, v, 18, 5, v); }},
        {"nail_tex_gradient_latte",
         {"#A1887F", "#F4A261", "#FFFFFF"},
         {2, 1, 1},
         [](float u, float v) { return v + 0.06f * std::sin(u * PI * 2 + v * 4); }},
        {"nail_tex_stripes_seafoam",
         {"#7BD389", "#80DEEA", "#FFF59D"},
         {1, 2, 1},
         [](float u, float v)
         {
             // Bands across: green, aqua, yellow, repeating; the field climbs through each band.
             const float s = v * 3.0f + 0.08f * std::sin(u * PI * 2);
             return s - std::floor(s);
         }},
        {"nail_tex_dots_peony",
         {"#FF6F61", "#E76F9A", "#FFC2D4"},
         {1, 1, 3},
         // Two staggered sets of dots, coral and rose, on pale pink: the dots share one band, and the
         // nearer set colours each dot.
         [](float u, float v) { return std::min(Dots(u, v, 6), Dots(u + 0.5f / 6, v + 0.5f / 6, 6)); },
         {2, 3},
         [](float u, float v, size_t band) -> size_t
         { return band == 0 ? (Dots(u, v, 6) < Dots(u + 0.5f / 6, v + 0.5f / 6, 6) ? 0 : 1) : 2; }},
        {"nail_tex_marble_opal",
         {"#CE93D8", "#6EC6FF", "#FFFFFF", "#FFC2D4"},
         {2, 2, 1, 1},
         [](float u, float v)
         {
             const float w = Fbm(u * 2.5f + 3, v * 2.5f, 21);
             return Fbm(u * 2 + w * 2.5f, v * 2 - w * 2.0f, 31);
         }},
        {"nail_tex_glitter_sunrise",
         {"#FFD166", "#FF6F61", "#FFFFFF"},
         {3, 1, 1},
         [](float u, float v) { return Glitter(u, v, 20, 9, 1 - v); }},
    };
}

Picture DesignPicture(const Design& design)
{
    const int n = DESIGN * SUPER;
    std::vector<float> values(static_cast<size_t>(n * n));
    for (int y = 0; y < n; y++)
        for (int x = 0; x < n; x++)
        {
            // Picture row 0 is the top, the free edge: v = 1 there.
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(n);
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(n);
            values[static_cast<size_t>(x + y * n)] = design.field(u, v);
        }
    std::vector<float> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    const std::vector<int>& bands = design.bands.empty() ? design.counts : design.bands;
    int total = 0;
    for (int c : bands)
        total += c;
    std::vector<float> thresholds;
    int running = 0;
    for (size_t i = 0; i + 1 < bands.size(); i++)
    {
        running += bands[i];
        const size_t at =
            std::min(sorted.size() - 1, sorted.size() * static_cast<size_t>(running) / static_cast<size_t>(total));
        thresholds.push_back(sorted[at]);
    }
    std::vector<Color> colors;
    for (const char* c : design.colors)
        colors.push_back(Html(c));
    Picture pic(DESIGN, DESIGN);
    for (int y = 0; y < DESIGN; y++)
        for (int x = 0; x < DESIGN; x++)
        {
            Color sum(0, 0, 0, 0);
            for (int sy = 0; sy < SUPER; sy++)
                for (int sx = 0; sx < SUPER; sx++)
                {
                    const float f = values[static_cast<size_t>((x * SUPER + sx) + (y * SUPER + sy) * n)];
                    size_t k = 0;
                    while (k < thresholds.size() && f >= thresholds[k])
                        k++;
                    if (design.colorOf)
                    {
                        const float u = (static_cast<float>(x * SUPER + sx) + 0.5f) / static_cast<float>(n);
                        const float v = 1.0f - (static_cast<float>(y * SUPER + sy) + 0.5f) / static_cast<float>(n);
                        k = std::min(design.colorOf(u, v, k), colors.size() - 1);
                    }
                    sum += colors[k];
                }
            pic.At(x, y) = sum / static_cast<float>(SUPER * SUPER);
        }
    return pic;
}

// --- Application icon -----------------------------------------------------------------------------------

// A pink nail on a fingertip over a rounded square of the game's pink, with three dye drops beside it.
Picture AppIcon()
{
    Picture pic(ICON, ICON);
    const Field tile = [](Vector2 p) { return Box(p, {ICON * 0.5f, ICON * 0.5f}, {ICON * 0.47f, ICON * 0.47f}, 52); };
    Shadow(pic, tile, 4, 8, 0.25f);
    Fill(pic, tile,
         [](Vector2 p) { return Color::Lerp(Html("#FFD9E6"), Html("#F7A8C4"), std::clamp(p.y / ICON, 0.0f, 1.0f)); });
    // The nail icon, kept inside the tile (its finger runs off the picture's bottom edge).
    const Picture nail = NailIcon("nail_round");
    constexpr int NAIL_SHIFT = 26;
    for (int y = 0; y < ICON; y++)
        for (int x = 0; x < ICON; x++)
        {
            const Vector2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
            const float inside = std::clamp(0.5f - tile(p), 0.0f, 1.0f);
            const int from = x - NAIL_SHIFT; // the nail sits right of the middle, the drops left of it
            if (from < 0) continue;
            const Color c = nail.pixels[static_cast<size_t>(from + y * ICON)];
            if (inside > 0 && c.a > 0) Over(pic.At(x, y), c, inside);
        }
    const char* drops[] = {"#FF6F61", "#FFD166", "#6EC6FF"};
    for (int i = 0; i < 3; i++)
    {
        const Vector2 centre(42.0f, 70.0f + 40.0f * static_cast<float>(i));
        const Field drop = [centre](Vector2 p) { return Disc(p, centre, 15); };
        Shadow(pic, drop, 2, 4, 0.25f);
        Fill(pic, drop, Html(drops[i]));
        Fill(pic, [centre](Vector2 p) { return Disc(p, centre + Vector2(-5, -6), 5); }, Color(1, 1, 1, 0.6f), 2);
    }
    return pic;
}

// Every picture at half size in rows of eight, over the game's pink.
Picture Sheet(const std::vector<Picture>& pictures)
{
    constexpr int CELL = 136, COLUMNS = 8;
    const int rows = static_cast<int>((pictures.size() + COLUMNS - 1) / COLUMNS);
    Picture sheet(CELL * COLUMNS, CELL * rows, Html("#F8DCE8"));
    for (size_t i = 0; i < pictures.size(); i++)
    {
        const Picture& pic = pictures[i];
        const int ox = static_cast<int>(i % COLUMNS) * CELL + 4, oy = static_cast<int>(i / COLUMNS) * CELL + 4;
        for (int y = 0; y < 128; y++)
            for (int x = 0; x < 128; x++)
            {
                const int sx = x * pic.width / 128, sy = y * pic.height / 128;
                const Color c = pic.pixels[static_cast<size_t>(sx + sy * pic.width)];
                Over(sheet.At(ox + x, oy + y), Color(c.r, c.g, c.b, 1), c.a);
            }
    }
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    std::filesystem::path out = "assets/Texture", sheet, icon;
    for (int i = 1; i < argc; i++)
    {
        const std::string arg = argv[i];
        if (arg == "--sheet" && i + 1 < argc)
            sheet = argv[++i];
        else if (arg == "--icon" && i + 1 < argc)
            icon = argv[++i];
        else
            out = arg;
    }
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    bool ok = true;
    std::vector<Picture> all;
    auto save = [&](Picture pic, const std::string& name)
    {
        ok &= Write(pic, out / (name + ".png"));
        all.push_back(std::move(pic));
    };
    for (const std::string& shape : salon::art::NailShapeNames())
        save(NailIcon(shape), "icon_" + shape);
    for (const PenLook& look : salon::art::PEN_LOOKS)
        save(PenIcon(look), "icon_" + std::string(look.name));
    for (const Design& design : Designs())
        save(DesignPicture(design), design.name);
    if (!sheet.empty()) ok &= Write(Sheet(all), sheet);
    if (!icon.empty()) ok &= Write(AppIcon(), icon);
    return ok ? 0 : 1;
}
