#include "game/scenes/art/NailShapes.h"

#include <algorithm>
#include <cmath>

namespace salon::art
{

namespace
{

constexpr float CUTICLE_ROUND_END = -0.38f; // the rounded cuticle runs from the edge to here
constexpr float EDGE_HEIGHT = 0.025f;       // plate thickness at its outline
constexpr float CROWN_HEIGHT = 0.075f;      // extra height along the middle (the C-curve)

enum class Tip
{
    Round,
    Oval,
    Square,
    Squoval,
    Almond,
    Stiletto,
    Coffin,
    Lipstick
};

struct Shape
{
    const char* name;
    Tip tip;
    float tipStart; // z where the sides stop being straight
    float tipEnd;   // z of the free edge
};

constexpr Shape SHAPES[] = {
    {"nail_round", Tip::Round, 0.22f, 0.64f},     {"nail_oval", Tip::Oval, 0.05f, 0.8f},
    {"nail_square", Tip::Square, 0.48f, 0.62f},   {"nail_almond", Tip::Almond, 0.0f, 0.95f},
    {"nail_squoval", Tip::Squoval, 0.34f, 0.64f}, {"nail_stiletto", Tip::Stiletto, -0.1f, 1.2f},
    {"nail_coffin", Tip::Coffin, 0.0f, 0.95f},    {"nail_lipstick", Tip::Lipstick, 0.22f, 0.86f},
};

const Shape& Find(const std::string& name)
{
    for (const Shape& s : SHAPES)
        if (name == s.name) return s;
    return SHAPES[0];
}

// Superellipse quarter: 1 at 0, 0 at 1, exponent p (2 = round, large = square).
float Super(float t, float p)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return std::pow(std::max(0.0f, 1.0f - std::pow(t, p)), 1.0f / p);
}

// Half width of a symmetric shape at z.
float HalfWidth(const Shape& shape, float z)
{
    if (z < CUTICLE_ROUND_END)
        return 0.5f * Super((CUTICLE_ROUND_END - z) / (CUTICLE_ROUND_END - NAIL_CUTICLE_Z), 2.4f);
    if (z <= shape.tipStart) return 0.5f;
    const float t = std::clamp((z - shape.tipStart) / (shape.tipEnd - shape.tipStart), 0.0f, 1.0f);
    const float halfPi = 1.5707963f;
    switch (shape.tip)
    {
    case Tip::Round:
    case Tip::Oval:
        return 0.5f * Super(t, 2.0f);
    case Tip::Square:
        return 0.5f * Super(t, 5.0f);
    case Tip::Squoval:
        return 0.5f * Super(t, 3.0f);
    case Tip::Almond:
        return 0.5f * std::pow(std::cos(t * halfPi), 0.75f);
    case Tip::Stiletto:
        return 0.5f * std::pow(std::cos(t * halfPi), 1.1f);
    case Tip::Coffin:
    {
        // Tapering sides and a flat free edge with softened corners.
        const float taper = 1.0f - 0.45f * t;
        const float corner = t < 0.8f ? 1.0f : 0.6f + 0.4f * Super((t - 0.8f) / 0.2f, 2.0f);
        return 0.5f * taper * corner;
    }
    case Tip::Lipstick:
        return 0.5f;
    }
    return 0.5f;
}

} // namespace

const std::vector<std::string>& NailShapeNames()
{
    static const std::vector<std::string> names = []
    {
        std::vector<std::string> out;
        for (const Shape& s : SHAPES)
            out.emplace_back(s.name);
        return out;
    }();
    return names;
}

bool IsNailShape(const std::string& shapeName)
{
    return std::any_of(std::begin(SHAPES), std::end(SHAPES), [&](const Shape& s) { return shapeName == s.name; });
}

float NailTipZ(const std::string& shapeName)
{
    return Find(shapeName).tipEnd;
}

NailRow NailOutlineRow(const std::string& shapeName, float t)
{
    const Shape& shape = Find(shapeName);
    t = std::clamp(t, 0.0f, 1.0f);
    const float z = NAIL_CUTICLE_Z + t * (shape.tipEnd - NAIL_CUTICLE_Z);
    if (shape.tip != Tip::Lipstick || z <= shape.tipStart)
    {
        const float h = HalfWidth(shape, z);
        return {-h, h};
    }
    // The lipstick's free edge is a slant from the right side (at tipStart) up to the far left corner,
    // which is rounded.
    const float slope = (shape.tipEnd - shape.tipStart); // z gained over the full width
    const float right = std::clamp(0.5f - (z - shape.tipStart) / slope, -0.5f, 0.5f);
    constexpr float CORNER = 0.18f;
    float left = -0.5f;
    const float cornerStart = shape.tipEnd - CORNER;
    if (z > cornerStart)
    {
        const float k = std::clamp((z - cornerStart) / CORNER, 0.0f, 1.0f);
        left = -0.5f + CORNER * (1.0f - std::sqrt(std::max(0.0f, 1.0f - k * k)));
    }
    if (left > right) left = right;
    return {left, right};
}

std::vector<engine::Vector2> NailOutline(const std::string& shapeName, int rows)
{
    rows = std::max(rows, 4);
    const float length = NailTipZ(shapeName) - NAIL_CUTICLE_Z;
    std::vector<engine::Vector2> points;
    // Right side from the cuticle to the free edge, then the left side back.
    for (int i = 0; i <= rows; i++)
    {
        const float t = static_cast<float>(i) / static_cast<float>(rows);
        points.emplace_back(NailOutlineRow(shapeName, t).right, NAIL_CUTICLE_Z + t * length);
    }
    for (int i = rows; i >= 0; i--)
    {
        const float t = static_cast<float>(i) / static_cast<float>(rows);
        points.emplace_back(NailOutlineRow(shapeName, t).left, NAIL_CUTICLE_Z + t * length);
    }
    return points;
}

float NailCrown(float s, float t)
{
    const float across = std::clamp(2.0f * s - 1.0f, -1.0f, 1.0f);
    // The crown rises out of the cuticle over the first sixth of the plate.
    const float rise = std::sqrt(std::clamp(t / 0.16f, 0.0f, 1.0f));
    return EDGE_HEIGHT + CROWN_HEIGHT * std::pow(1.0f - across * across, 0.7f) * rise;
}

} // namespace salon::art
