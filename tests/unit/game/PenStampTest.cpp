/*
 * Compares PenStamp, which writes a masked brush tip into a colour and a normal texture, with a
 * plain pixel-by-pixel version of the same job. The first test paints both ways at a range of
 * centres and demands equal bytes and equal dirty rectangles. The second feeds sizes and positions
 * that cannot be painted and expects a count of zero.
 */
#include "game/painting/PenStamp.h"

#include "engine/render/Texture.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

using namespace salon;
using engine::Color;
using engine::Vector2;

namespace
{

// The stamp written pixel by pixel through the colour API: what the row writer must reproduce byte for byte.
void ReferenceStamp(engine::Texture& colour, engine::Texture& normal, int width, int height, Vector2 at,
                    const std::vector<Color>& mask, const std::vector<Color>& normals, int w, int h, Color paint)
{
    // The corner is left unrounded: a 20 x 16 stamp centred at 10.5, 8.5 starts at 0.5, 0.5.
    const float left = at.x - static_cast<float>(w) * 0.5f, bottom = at.y - static_cast<float>(h) * 0.5f;
    for (int k = 0; k < h; k++)
    {
        const float y = bottom + static_cast<float>(k);
        // The cut is at -1 and not at 0 because the cast below truncates toward zero, so -0.7
        // lands on pixel 0. With the centre at x 0.3 the left edge is -9.7, and columns 9 (-0.7)
        // and 10 (0.3) both write pixel 0, where the later one wins.
        if (y <= -1.0f || y >= static_cast<float>(height)) continue;
        for (int i = 0; i < w; i++)
        {
            const float x = left + static_cast<float>(i);
            if (x <= -1.0f || x >= static_cast<float>(width)) continue;
            const size_t e = static_cast<size_t>(i + k * w);
            if (mask[e].r < 0.5f) continue;
            colour.SetPixel(static_cast<int>(x), static_cast<int>(y), paint);
            normal.SetPixel(static_cast<int>(x), static_cast<int>(y), normals[e]);
        }
    }
}

bool SameBytes(const engine::Texture& a, const engine::Texture& b)
{
    return a.data().size() == b.data().size() && std::memcmp(a.data().data(), b.data().data(), a.data().size()) == 0;
}

} // namespace

TEST(PenStamp, WritesTheSameBytesAndDirtyRectangleAsAPixelByPixelStamp)
{
    constexpr int SIZE = 64, W = 20, H = 16;
    // A disc with a hole and a stray pixel: several runs per row; normals differ per pixel.
    std::vector<Color> mask(W * H, Color::black()), normals(W * H);
    for (int k = 0; k < H; k++)
        for (int i = 0; i < W; i++)
        {
            const float dx = static_cast<float>(i) - 9.5f, dy = static_cast<float>(k) - 7.5f;
            const float r2 = dx * dx + dy * dy;
            // Row 7 is set in columns 2 to 7 and 12 to 17, which gives two runs with the hole
            // between them.
            if ((r2 < 60 && r2 > 6) || (i == 19 && k == 0)) mask[static_cast<size_t>(i + k * W)] = Color::red();
            normals[static_cast<size_t>(i + k * W)] = Color(static_cast<float>(i) / W, static_cast<float>(k) / H, 0.7f,
                                                            static_cast<float>((i * 7 + k) % 11) / 10);
        }
    const PenStamp stamp = PenStamp::From(mask, normals, W, H);
    const Color paint(0.9f, 0.3f, 0.51f, 0);
    // The centres mix whole and fractional positions, stamps cut by an edge and stamps that miss
    // the canvas. At y -8.4 the last row falls on -1.4, just past the cut.
    const Vector2 centres[] = {
        {32, 32}, {10.5f, 8.5f},           {9.5f, 7.5f},   {0.3f, 40},   {-9.7f, -7.9f}, {63.9f, 63.9f},
        {70, 10}, {3.9999998f, 5.000001f}, {31.25f, 0.5f}, {55.75f, 60}, {-20, 30},      {SIZE / 2.0f, -8.4f},
    };
    for (Vector2 at : centres)
    {
        SCOPED_TRACE(testing::Message() << "centre " << at.x << ", " << at.y);
        auto colourA = engine::Texture::Create(SIZE, SIZE, Color::white());
        auto normalA = engine::Texture::Create(SIZE, SIZE, Color(0.5f, 0.5f, 1, 1));
        auto colourB = colourA->Clone(), normalB = normalA->Clone();
        ReferenceStamp(*colourA, *normalA, SIZE, SIZE, at, mask, normals, W, H, paint);
        const int written = stamp.Paint(*colourB, normalB.get(), SIZE, SIZE, at, paint);
        EXPECT_TRUE(SameBytes(*colourA, *colourB));
        EXPECT_TRUE(SameBytes(*normalA, *normalB));
        colourA->Apply();
        colourB->Apply();
        normalB->Apply();
        const engine::PixelRect rect = colourA->TakeDirtyRect();
        EXPECT_EQ(colourB->TakeDirtyRect(), rect);
        EXPECT_EQ(normalB->TakeDirtyRect(), rect);
        EXPECT_EQ(written > 0, !rect.empty());
        // Clipping can only take pixels away, so the count may fall short of the stamp's own but
        // not exceed it.
        EXPECT_LE(written, stamp.pixels());
    }
}

TEST(PenStamp, ABadStampOrPositionPaintsNothing)
{
    const std::vector<Color> four(4, Color::red());
    auto canvas = engine::Texture::Create(8, 8, Color::white());
    // A 4 x 4 stamp needs sixteen entries and the vectors hold four.
    EXPECT_TRUE(PenStamp::From(four, four, 4, 4).empty()) << "spans shorter than the stamp";
    EXPECT_TRUE(PenStamp::From(four, four, 0, 4).empty());
    const PenStamp stamp = PenStamp::From(four, four, 2, 2);
    EXPECT_EQ(stamp.pixels(), 4);
    // Comparisons with NaN are false, so a test for being outside the canvas would let it through
    // to the integer cast.
    EXPECT_EQ(stamp.Paint(*canvas, nullptr, 8, 8, {NAN, 4}, Color::black()), 0);
    EXPECT_EQ(stamp.Paint(*canvas, nullptr, 8, 8, {INFINITY, 4}, Color::black()), 0);
    // The centre lies inside the claimed 100 x 100 but outside the real 8 x 8 texture, so trusting
    // the arguments would write out of bounds.
    EXPECT_EQ(stamp.Paint(*canvas, nullptr, 100, 100, {50, 50}, Color::black()), 0) << "a size past the texture";
    EXPECT_EQ(stamp.Paint(*canvas, nullptr, 8, 8, {4, 4}, Color::black()), 4) << "no relief texture: colour only";
}
