/*
 * Builds the HUD's panels and icons from distance formulas and hands them out as shared sprites.
 * Each public function makes a key from its arguments and passes a paint lambda to Drawn, which
 * creates the texture and sprite only when Cached holds nothing under that key. When the lambda
 * runs, it fills and cuts shapes on a Painter in order, later ones over earlier ones, and Finish
 * turns the result into bytes. In the formulas min joins shapes, max keeps their overlap,
 * subtracting a constant grows a shape by that many pixels, and abs(d) - t makes a band 2t wide.
 * Coordinates start at the bottom left with y upwards.
 */
#include "game/scenes/HudArt.h"

#include "engine/Math.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace salon::hudart
{

namespace
{
using engine::Color;
using engine::Vector2;

// Shapes are signed distances in pixels, negative inside. Plain float arithmetic: the HUD draws some
// large panels at load, also in unoptimised and sanitised builds.
float Box(Vector2 p, Vector2 centre, Vector2 half, float radius)
{
    // The box is shrunk by the radius on each side, measured, then grown back by it, which rounds
    // the corners. With half (10, 6) and radius 2, a point 13 right of the centre gives qx = 5, qy
    // = -4 and a distance of 5 - 2 = 3. At the centre the min term gives -4, so the result is -6,
    // the depth to the nearest side. The radius must not exceed the smaller half extent.
    const float qx = std::abs(p.x - centre.x) - (half.x - radius);
    const float qy = std::abs(p.y - centre.y) - (half.y - radius);
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Negative inside, so a caller can take its absolute value to get the distance to the circle line
// itself, as the rings, handles and mouths do.
float Disc(Vector2 p, Vector2 centre, float radius)
{
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    return std::sqrt(dx * dx + dy * dy) - radius;
}

float Capsule(Vector2 p, Vector2 a, Vector2 b, float radius)
{
    const Vector2 pa = p - a, ba = b - a;
    // h is how far along a to b the nearest point lies, clamped so that the ends come out round.
    // The 1e-6 keeps the division defined when a equals b; h is then 0 and the shape is a disc.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - radius;
}

// Convex polygon in either winding: the largest distance past an edge (exact enough for edge smoothing).
float Polygon(Vector2 p, const std::vector<Vector2>& points)
{
    // The shoelace sum is twice the signed area, and only its sign is used, to tell which side of
    // the edges is outside.
    float area = 0;
    for (size_t i = 0; i < points.size(); i++)
    {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const float side = area >= 0 ? 1.0f : -1.0f; // counter-clockwise: outward is to the right of an edge
    // With no points this value is returned as it is and counts as inside everywhere, so the list
    // must not be empty.
    float d = -1e9f;
    for (size_t i = 0; i < points.size(); i++)
    {
        const Vector2 a = points[i], b = points[(i + 1) % points.size()];
        // Neighbouring points must differ, because a zero-length edge has no direction to
        // normalise.
        const Vector2 edge = glm::normalize(b - a);
        const Vector2 outward(edge.y * side, -edge.x * side);
        // Past a corner this is less than the true distance, so subtracting a constant from the
        // result moves the edges out but keeps the corners sharp.
        d = std::max(d, glm::dot(p - a, outward));
    }
    return d;
}

// One picture being drawn: straight-alpha RGBA, row 0 at the bottom.
class Painter
{
public:
    // Sizes below 1 become 1. The pixel count reads w and h, which works because they are declared
    // before pixels and so are initialised first.
    Painter(int width, int height) : w(std::max(width, 1)), h(std::max(height, 1)), pixels(size_t(w) * size_t(h)) {}

    // Composites `colour` over what is there, covered where the shape is (1 px soft edge, or `blur` px);
    // rows below `fromRow` are left alone (a shape known to lie higher up).
    template <class Shape> void Fill(const Shape& shape, Color colour, float blur = 1.0f, int fromRow = 0)
    {
        for (int y = std::max(fromRow, 0); y < h; y++)
            for (int x = 0; x < w; x++)
            {
                // Sampled at the pixel's centre, so pixel 0 is tested at 0.5.
                const float d = shape(Vector2(float(x) + 0.5f, float(y) + 0.5f));
                // Cover is one half on the outline and runs from 1 to 0 across `blur` pixels
                // centred on it: with blur 6, from 3 px inside to 3 px outside. `blur` must be
                // above 0.
                const float cover = std::clamp(0.5f - d / blur, 0.0f, 1.0f);
                if (cover <= 0) continue;
                Color& dst = pixels[size_t(x) + size_t(y) * size_t(w)];
                const float a = colour.a * cover;
                // Source-over blending. Colours are not premultiplied, so each is weighted by its
                // alpha and divided by the total: 0.5 over 0.5 gives outA = 0.75, and the new
                // colour counts for two thirds.
                const float outA = a + dst.a * (1 - a);
                // A fully transparent colour over an empty pixel would otherwise divide by zero in
                // mix.
                if (outA <= 0) continue;
                auto mix = [&](float s, float t) { return (s * a + t * dst.a * (1 - a)) / outA; };
                dst = Color(mix(colour.r, dst.r), mix(colour.g, dst.g), mix(colour.b, dst.b), outA);
            }
    }
    // Clears to transparent where the shape is (holes).
    template <class Shape> void Cut(const Shape& shape)
    {
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++)
            {
                const float d = shape(Vector2(float(x) + 0.5f, float(y) + 0.5f));
                // The exact complement of Fill's cover at blur 1. Only alpha is scaled; the colour
                // left in a cleared pixel has no weight when something is filled over it later.
                const float keep = std::clamp(0.5f + d, 0.0f, 1.0f);
                pixels[size_t(x) + size_t(y) * size_t(w)].a *= keep;
            }
    }
    // The picture as a texture stores it: RGBA8, 4 * w * h bytes.
    void Finish(std::span<uint8_t> rgba) const
    {
        // Stops at the shorter of the picture and the buffer, so a small buffer is never overrun.
        // Pixel i takes bytes 4i to 4i + 3, bottom row first.
        for (size_t i = 0; i < pixels.size() && i * 4 + 4 <= rgba.size(); i++)
        {
            const std::array<uint8_t, 4> bytes = engine::Texture::ToRgba8(pixels[i]);
            std::copy(bytes.begin(), bytes.end(), rgba.begin() + static_cast<ptrdiff_t>(i * 4));
        }
    }

    const int w, h;

private:
    std::vector<Color> pixels;
};

// Pictures are shared by name and size: the HUD asks for the same button shape many times.
// Kept for the process: every scene load asks for the same few dozen pictures again.
SpritePtr Cached(const std::string& key, const std::function<SpritePtr()>& make)
{
    static std::map<std::string, SpritePtr> cache;
    // A map reference stays valid when other keys are inserted, so make() may itself ask for
    // pictures. If it returns null the slot stays empty and the next request tries again. There is
    // no lock, so calls must not overlap between threads.
    SpritePtr& slot = cache[key];
    if (!slot) slot = make();
    return slot;
}

// Key("panel", 400, 120, 24) gives "panel_400x120x24", and unused numbers stay 0. Every argument
// that changes the picture has to be in the key, or two different pictures would share one sprite.
std::string Key(const char* kind, int a, int b = 0, int c = 0)
{
    return std::string(kind) + "_" + std::to_string(a) + "x" + std::to_string(b) + "x" + std::to_string(c);
}

// A picture painted once per key on a `width` x `height` canvas, and named after its key. Its bytes are made
// only when the renderer uploads it (many panels are never shown in a run) and freed once the GPU has them;
// they are kept on disk too, so that making them again reads a file instead of drawing.
SpritePtr Drawn(const std::string& key, int width, int height, const std::function<void(Painter&)>& paint)
{
    // This lambda may capture by reference because Cached runs it before returning. The inner one
    // copies w, h and paint, since it can run long after Drawn has returned; paint lambdas must
    // hold copies for the same reason.
    return Cached(key, [&] {
        const int w = std::max(width, 1), h = std::max(height, 1);
        auto texture = engine::ArtCache::Picture("hud_" + key, w, h,
                                                 [w, h, paint](std::span<uint8_t> rgba)
                                                 {
                                                     Painter p(w, h);
                                                     paint(p);
                                                     p.Finish(rgba);
                                                 });
        texture->name = key;
        auto sprite = engine::Sprite::Create(texture);
        sprite->name = key;
        return sprite;
    });
}

const Color WHITE{1, 1, 1, 1};
const Color INK{0.25f, 0.2f, 0.32f, 1}; // dark plum for faces and marks
} // namespace

// A rounded card with a soft shadow below it. At 200 x 100 the body spans x 4 to 196 and y 10 to
// 96. The shadow is 5 px lower and fades 3 px past its outline, so it ends at y = 2, still inside
// the picture.
SpritePtr Panel(int width, int height, int radius)
{
    return Drawn(Key("panel", width, height, radius), width, height, [=](Painter& p) {
        const float inset = 4, drop = 8;
        const Vector2 half((float(width) - 2 * inset) * 0.5f, (float(height) - inset - drop - 2) * 0.5f);
        const Vector2 centre(float(width) * 0.5f, drop + 2 + half.y);
        // Keeps the radius within what Box can take; a larger request gives fully round ends.
        const float r = std::min(float(radius), std::min(half.x, half.y));
        p.Fill([=](Vector2 q) { return Box(q, centre - Vector2(0, 5), half, r); }, Color(0.2f, 0.1f, 0.25f, 0.28f), 6);
        p.Fill([=](Vector2 q) { return Box(q, centre, half, r); }, Color(0.93f, 0.93f, 0.93f, 1));
        // The lighter top edge: the body's outline within 4 px of its top.
        const float top = centre.y + half.y;
        // Max limits the body to the part above top - 4. Starting at int(top) - 6 skips rows that
        // would get no cover and leaves room for the soft edge.
        p.Fill([=](Vector2 q) { return std::max(Box(q, centre, half, r), (top - 4) - q.y); }, WHITE, 1.0f,
               int(top) - 6);
    });
}

SpritePtr Flat(int width, int height, int radius)
{
    return Drawn(Key("flat", width, height, radius), width, height, [=](Painter& p) {
        // The 1 px margin keeps the soft edge from being clipped at the border. A 100 x 40 picture
        // with radius 50 gets half (49, 19) and radius 19, a pill.
        const Vector2 half(float(width) * 0.5f - 1, float(height) * 0.5f - 1);
        const float r = std::min(float(radius), std::min(half.x, half.y));
        p.Fill([=](Vector2 q) { return Box(q, Vector2(width, height) * 0.5f, half, r); }, WHITE);
    });
}

SpritePtr Ring(int d, int thickness)
{
    return Drawn(Key("ring", d, thickness), d, d, [=](Painter& p) {
        const float r = float(d) * 0.5f, t = float(thickness) * 0.5f;
        // t is half the thickness, and the band's middle line is set in by it so that the outer
        // edge stays 1 px from the border. Ring(100, 10) has its middle at 44 and covers radii 39
        // to 49.
        p.Fill([=](Vector2 q) { return std::abs(Disc(q, Vector2(r, r), r - 1 - t)) - t; }, WHITE);
    });
}

SpritePtr Circle(int d)
{
    return Drawn(Key("circle", d), d, d, [=](Painter& p) {
        const float r = float(d) * 0.5f;
        p.Fill([=](Vector2 q) { return Disc(q, Vector2(r, r), r - 1); }, WHITE);
    });
}

namespace
{
std::vector<Vector2> StarPoints(Vector2 c, float outer, float inner)
{
    std::vector<Vector2> points;
    for (int i = 0; i < 10; i++)
    {
        // Starts at the top and turns counter-clockwise by 36 degrees a step, so even indices are
        // tips and odd ones the notches between them.
        const float angle = engine::Mathf::PI * 0.5f + float(i) * engine::Mathf::PI / 5;
        const float r = i % 2 == 0 ? outer : inner;
        points.emplace_back(c.x + std::cos(angle) * r, c.y + std::sin(angle) * r);
    }
    return points;
}

// A five-point star: union of the five triangles from the centre (the star is not convex).
float StarShape(Vector2 q, Vector2 c, float outer, float inner)
{
    const auto points = StarPoints(c, outer, inner);
    float d = 1e9f;
    for (int i = 0; i < 10; i += 2)
    {
        const Vector2 tip = points[size_t(i)];
        // The notches on both sides of the tip; adding 9 modulo 10 steps back by one, so tip 0
        // takes point 9.
        const Vector2 left = points[size_t((i + 9) % 10)], right = points[size_t(i + 1)];
        // Each piece is a four-cornered kite, convex as long as inner * cos 36° is below outer.
        // Its corners run clockwise here, which Polygon accepts.
        d = std::min(d, Polygon(q, {c, right, tip, left}));
    }
    return d;
}
} // namespace

SpritePtr Coin(int d)
{
    return Drawn(Key("coin", d), d, d, [=](Painter& p) {
        const float r = float(d) * 0.5f;
        const Vector2 c(r, r);
        // The dark base sits lower than the lighter face, so its rim is thickest at the bottom. At
        // d = 100 both reach y = 96 at the top and no rim shows there.
        p.Fill([=](Vector2 q) { return Disc(q, c - Vector2(0, r * 0.06f), r - 1); }, Color(0.85f, 0.55f, 0.1f, 1));
        p.Fill([=](Vector2 q) { return Disc(q, c + Vector2(0, r * 0.02f), r * 0.9f); }, Color(1.0f, 0.8f, 0.22f, 1));
        p.Fill([=](Vector2 q) { return std::abs(Disc(q, c, r * 0.66f)) - r * 0.05f; }, Color(0.93f, 0.65f, 0.12f, 1));
        p.Fill([=](Vector2 q) { return StarShape(q, c, r * 0.42f, r * 0.18f); }, Color(1.0f, 0.95f, 0.7f, 1));
    });
}

SpritePtr Star(int d)
{
    return Drawn(Key("star", d), d, d, [=](Painter& p) {
        const float r = float(d) * 0.5f;
        // The star reaches 0.95 r up but only 0.95 * cos 36° = 0.77 r down, so its centre lies
        // slightly below the middle to even out the margins.
        p.Fill([=](Vector2 q) { return StarShape(q, Vector2(r, r * 0.94f), r * 0.95f, r * 0.42f); }, WHITE);
    });
}

SpritePtr Gear(int d)
{
    return Drawn(Key("gear", d), d, d, [=](Painter& p) {
        const float r = float(d) * 0.5f;
        const Vector2 c(r, r);
        p.Fill(
            [=](Vector2 q) -> float {
                float shape = Disc(q, c, r * 0.66f);
                for (int i = 0; i < 8; i++)
                {
                    const float a = float(i) * engine::Mathf::PI / 4;
                    const Vector2 dir(std::cos(a), std::sin(a));
                    // Eight teeth, 45 degrees apart. Each starts at 0.55 r, inside the disc of
                    // 0.66 r, so no gap opens, and its round end reaches 0.93 r.
                    shape = std::min(shape, Capsule(q, c + dir * (r * 0.55f), c + dir * (r * 0.8f), r * 0.13f));
                }
                return shape;
            },
            WHITE);
        // The hole comes after the fill, which would otherwise cover it again.
        p.Cut([=](Vector2 q) { return Disc(q, c, r * 0.27f); });
    });
}

SpritePtr Bag(int d)
{
    return Drawn(Key("bag", d), d, d, [=](Painter& p) {
        const float s = float(d);
        p.Fill([=](Vector2 q) { return Box(q, Vector2(s * 0.5f, s * 0.38f), Vector2(s * 0.36f, s * 0.3f), s * 0.08f); },
               WHITE);
        // The handle is a ring kept only above 0.66 s. The body's top is at 0.68 s, so the two
        // overlap slightly and join.
        p.Fill([=](Vector2 q) { return std::max(std::abs(Disc(q, Vector2(s * 0.5f, s * 0.68f), s * 0.17f)) - s * 0.045f,
                                                s * 0.66f - q.y); },
               WHITE);
        p.Cut([=](Vector2 q) { return Disc(q, Vector2(s * 0.5f, s * 0.44f), s * 0.07f); });
    });
}

SpritePtr Play(int d)
{
    return Drawn(Key("play", d), d, d, [=](Painter& p) {
        const float s = float(d);
        const std::vector<Vector2> tri{{s * 0.3f, s * 0.16f}, {s * 0.86f, s * 0.5f}, {s * 0.3f, s * 0.84f}};
        // Growing by 0.05 s moves the left edge from 0.3 s to 0.25 s and leaves the corners
        // pointed.
        p.Fill([=](Vector2 q) { return Polygon(q, tri) - s * 0.05f; }, WHITE);
    });
}

SpritePtr Arrow(int d, bool pointsRight)
{
    return Drawn(Key("arrow", d, pointsRight ? 1 : 0), d, d, [=](Painter& p) {
        const float s = float(d);
        // Mirrors the tested point instead of the shape: at d = 100 a left arrow tests a pixel at
        // x = 22 as if it were at 78, where the head's tip is. The direction is part of the key,
        // so the two pictures stay apart.
        auto flip = [=](Vector2 q) { return pointsRight ? q : Vector2(s - q.x, q.y); };
        p.Fill(
            [=](Vector2 q) {
                const Vector2 f = flip(q);
                const float shaft = Capsule(f, Vector2(s * 0.18f, s * 0.5f), Vector2(s * 0.7f, s * 0.5f), s * 0.08f);
                const float upper = Capsule(f, Vector2(s * 0.78f, s * 0.5f), Vector2(s * 0.52f, s * 0.76f), s * 0.08f);
                const float lower = Capsule(f, Vector2(s * 0.78f, s * 0.5f), Vector2(s * 0.52f, s * 0.24f), s * 0.08f);
                return std::min(shaft, std::min(upper, lower));
            },
            WHITE);
    });
}

SpritePtr Lock(int d)
{
    return Drawn(Key("lock", d), d, d, [=](Painter& p) {
        const float s = float(d);
        // The shackle is a ring cut off below 0.5 s; the body reaches up to 0.59 s and hides its
        // ends.
        p.Fill([=](Vector2 q) { return std::max(std::abs(Disc(q, Vector2(s * 0.5f, s * 0.56f), s * 0.2f)) - s * 0.06f,
                                                s * 0.5f - q.y); },
               WHITE);
        p.Fill([=](Vector2 q) { return Box(q, Vector2(s * 0.5f, s * 0.35f), Vector2(s * 0.32f, s * 0.24f), s * 0.07f); },
               WHITE);
        p.Cut([=](Vector2 q) { return Capsule(q, Vector2(s * 0.5f, s * 0.28f), Vector2(s * 0.5f, s * 0.4f), s * 0.05f); });
    });
}

SpritePtr AdBadge(int d)
{
    return Drawn(Key("ad", d), d, d, [=](Painter& p) {
        const float s = float(d);
        p.Fill([=](Vector2 q) { return Box(q, Vector2(s * 0.5f, s * 0.5f), Vector2(s * 0.44f, s * 0.32f), s * 0.1f); },
               WHITE);
        const std::vector<Vector2> tri{{s * 0.4f, s * 0.32f}, {s * 0.68f, s * 0.5f}, {s * 0.4f, s * 0.68f}};
        // The triangle is a hole, so whatever lies behind the badge shows through it.
        p.Cut([=](Vector2 q) { return Polygon(q, tri) - s * 0.02f; });
    });
}

SpritePtr Bulb(int d)
{
    return Drawn(Key("bulb", d), d, d, [=](Painter& p) {
        const float s = float(d);
        p.Fill([=](Vector2 q) { return Disc(q, Vector2(s * 0.5f, s * 0.6f), s * 0.28f); }, WHITE);
        p.Fill([=](Vector2 q) { return Box(q, Vector2(s * 0.5f, s * 0.27f), Vector2(s * 0.14f, s * 0.12f), s * 0.04f); },
               WHITE);
        // The groove runs past both sides of the base, which spans 0.36 s to 0.64 s, and so parts
        // it completely.
        p.Cut([=](Vector2 q) { return Capsule(q, Vector2(s * 0.34f, s * 0.24f), Vector2(s * 0.66f, s * 0.24f), s * 0.02f); });
    });
}

SpritePtr Redo(int d)
{
    return Drawn(Key("redo", d), d, d, [=](Painter& p) {
        const float s = float(d);
        const Vector2 c(s * 0.5f, s * 0.5f);
        // Three quarters of a ring, open at the upper right, with an arrow head at its end.
        p.Fill([=](Vector2 q) { return std::max(std::abs(Disc(q, c, s * 0.3f)) - s * 0.07f,
                                                -std::max(q.x - c.x, q.y - c.y)); },
               WHITE);
        const std::vector<Vector2> head{{s * 0.58f, s * 0.66f}, {s * 0.9f, s * 0.6f}, {s * 0.78f, s * 0.9f}};
        p.Fill([=](Vector2 q) { return Polygon(q, head); }, WHITE);
    });
}

SpritePtr Hand(int size)
{
    return Drawn(Key("hand", size), size, size, [=](Painter& p) {
        const float s = float(size);
        // All parts are joined before drawing, so the outline follows the whole silhouette and
        // does not cross where fingers meet the palm. The fingertip reaches 0.965 s and the
        // outline 0.995 s, which leaves almost no room to grow it.
        auto shape = [=](Vector2 q) {
            const float finger = Capsule(q, Vector2(s * 0.36f, s * 0.88f), Vector2(s * 0.36f, s * 0.45f), s * 0.085f);
            const float palm = Box(q, Vector2(s * 0.52f, s * 0.3f), Vector2(s * 0.25f, s * 0.2f), s * 0.1f);
            const float f2 = Capsule(q, Vector2(s * 0.52f, s * 0.52f), Vector2(s * 0.52f, s * 0.42f), s * 0.08f);
            const float f3 = Capsule(q, Vector2(s * 0.67f, s * 0.49f), Vector2(s * 0.67f, s * 0.4f), s * 0.075f);
            const float thumb = Capsule(q, Vector2(s * 0.22f, s * 0.38f), Vector2(s * 0.3f, s * 0.24f), s * 0.07f);
            return std::min(std::min(std::min(finger, palm), std::min(f2, f3)), thumb);
        };
        // Dark outline first, skin on top: the hint reads on light and dark scenery alike.
        p.Fill([=](Vector2 q) { return shape(q) - s * 0.03f; }, INK);
        p.Fill(shape, Color(1.0f, 0.88f, 0.8f, 1));
    });
}

SpritePtr Face(int d, bool happy)
{
    return Drawn(Key("face", d, happy ? 1 : 0), d, d, [=](Painter& p) {
        const float s = float(d);
        const Vector2 c(s * 0.5f, s * 0.5f);
        p.Fill([=](Vector2 q) { return Disc(q, c, s * 0.47f); }, happy ? Color(1, 0.82f, 0.3f, 1) : Color(0.6f, 0.7f, 0.95f, 1));
        p.Fill([=](Vector2 q) { return Disc(q, Vector2(s * 0.35f, s * 0.6f), s * 0.06f); }, INK);
        p.Fill([=](Vector2 q) { return Disc(q, Vector2(s * 0.65f, s * 0.6f), s * 0.06f); }, INK);
        if (happy)
        {
            // The mouth is one arc of a ring: here the part below 0.42 s, which curves up at its
            // ends. The other mood keeps the upper part of a lower ring, which curves down.
            p.Fill([=](Vector2 q) { return std::max(std::abs(Disc(q, Vector2(s * 0.5f, s * 0.46f), s * 0.22f)) - s * 0.035f,
                                                    q.y - s * 0.42f); },
                   INK);
            p.Fill([=](Vector2 q) { return Disc(q, Vector2(s * 0.24f, s * 0.42f), s * 0.06f); }, Color(1, 0.55f, 0.6f, 0.7f));
            p.Fill([=](Vector2 q) { return Disc(q, Vector2(s * 0.76f, s * 0.42f), s * 0.06f); }, Color(1, 0.55f, 0.6f, 0.7f));
        }
        else
            p.Fill([=](Vector2 q) { return std::max(std::abs(Disc(q, Vector2(s * 0.5f, s * 0.2f), s * 0.2f)) - s * 0.035f,
                                                    s * 0.3f - q.y); },
                   INK);
    });
}

SpritePtr Bubble(int size, bool happy)
{
    return Drawn(Key("bubble", size, happy ? 1 : 0), size, size, [=](Painter& p) {
        const float s = float(size);
        const std::vector<Vector2> tail{{s * 0.3f, s * 0.3f}, {s * 0.46f, s * 0.3f}, {s * 0.22f, s * 0.06f}};
        auto bubble = [=](Vector2 q) {
            return std::min(Box(q, Vector2(s * 0.5f, s * 0.58f), Vector2(s * 0.46f, s * 0.34f), s * 0.2f),
                            Polygon(q, tail));
        };
        // The rim is a fixed 3 px at any size, unlike the hand's outline, which scales. Body and
        // tail are one shape, so the white on top leaves the rim visible only around the outside.
        p.Fill([=](Vector2 q) { return bubble(q) - 3; }, Color(0.55f, 0.45f, 0.6f, 0.5f));
        p.Fill(bubble, WHITE);
        if (happy)
        {
            const Vector2 c(s * 0.5f, s * 0.56f);
            const float r = s * 0.1f;
            p.Fill(
                [=](Vector2 q) {
                    const float lobes = std::min(Disc(q, c + Vector2(-r * 0.75f, r * 0.4f), r),
                                                 Disc(q, c + Vector2(r * 0.75f, r * 0.4f), r));
                    // The lower point of the heart. Its side corners lie about 0.9 r from the lobe
                    // centres, inside the discs of radius r, so they do not stick out.
                    const float point = Polygon(q, {c + Vector2(-r * 1.6f, r * 0.1f), c + Vector2(0, -r * 1.7f),
                                                    c + Vector2(r * 1.6f, r * 0.1f), c + Vector2(0, r * 0.6f)});
                    return std::min(lobes, point);
                },
                Color(0.95f, 0.3f, 0.5f, 1));
        }
        else
        {
            const Color cloud(0.45f, 0.45f, 0.55f, 1);
            p.Fill(
                [=](Vector2 q) {
                    return std::min(std::min(Disc(q, Vector2(s * 0.42f, s * 0.62f), s * 0.1f),
                                             Disc(q, Vector2(s * 0.56f, s * 0.66f), s * 0.12f)),
                                    Box(q, Vector2(s * 0.5f, s * 0.56f), Vector2(s * 0.18f, s * 0.06f), s * 0.05f));
                },
                cloud);
            const std::vector<Vector2> bolt{{s * 0.5f, s * 0.5f}, {s * 0.56f, s * 0.5f}, {s * 0.48f, s * 0.36f}};
            p.Fill([=](Vector2 q) { return Polygon(q, bolt); }, Color(1, 0.8f, 0.2f, 1));
        }
    });
}

SpritePtr Nail(int width, int height)
{
    return Drawn(Key("nail", width, height), width, height, [=](Painter& p) {
        const float w = float(width), h = float(height);
        // The body is 2r wide and ends at the height of the disc's centre, where the disc is
        // equally wide, so the sides run into the round tip. At 100 x 160, r is 42, the body spans
        // y 2 to 116 and the tip ends at 158.
        const float r = w * 0.42f;
        auto shape = [=](Vector2 q) {
            const float top = Disc(q, Vector2(w * 0.5f, h - r - 2), r);
            const float body = Box(q, Vector2(w * 0.5f, (h - r) * 0.5f), Vector2(r, (h - r) * 0.5f - 2), w * 0.12f);
            return std::min(top, body);
        };
        // White, so the tint shows the target exactly.
        p.Fill(shape, Color(1, 1, 1, 1));
        // A glossy streak: the plate half see-through, so the white card under it lightens the tint there.
        auto streak = [=](Vector2 q)
        { return Capsule(q, Vector2(w * 0.34f, h * 0.35f), Vector2(w * 0.34f, h * 0.72f), w * 0.05f); };
        // The cut has to come first: white at 0.45 over the opaque plate would stay opaque (0.45 +
        // 0.55 = 1), while over the cleared streak it leaves an alpha of 0.45.
        p.Cut(streak);
        p.Fill(streak, Color(1, 1, 1, 0.45f));
    });
}

} // namespace salon::hudart
