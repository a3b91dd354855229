/*
 * Checks the pixel store behind a texture: writes gather in a pending rectangle, Apply moves it to
 * the published one and raises the version, and TakeDirtyRect hands that over and clears it.
 * Around that cycle the tests cover clones that share bytes until one side writes, pixels that can
 * be released and made again, loading by name through a cache, sprites cut from a texture, and
 * PixelWrites as another way to do SetPixel's work. The log, the assets path and the texture cache
 * are static state, so tests clear them before relying on them.
 */
#include "engine/render/Texture.h"

#include "EngineFixture.h"
#include "TempDir.h"
#include "engine/Resources.h"
#include "engine/render/PixelWrites.h"
#include "engine/render/Sprite.h"

#include <algorithm>
#include <climits>
#include <stb/stb_image_write.h>

using namespace engine;

using TextureTest = EngineTest;

TEST_F(TextureTest, OutOfRangeReadsAreClearBlackAndWritesAreIgnored)
{
    auto texture = Texture::Create(4, 3, Color::white());
    texture->Apply();
    // Empties the published rectangle first, so that the later check sees just what the ignored
    // writes might have added.
    texture->TakeDirtyRect();
    const uint64_t version = texture->version();
    struct Case
    {
        // Each axis needs its own check: in a 4-wide texture (4, 0) would give index 4 + 0 * 4 =
        // 4, which is really pixel (0, 1). The INT_MIN and INT_MAX cases would overflow if the
        // index were worked out before the check.
        int x, y;
    } outside[] = {{-1, 0}, {4, 0}, {0, -1}, {0, 3}, {INT_MIN, 0}, {0, INT_MAX}, {INT_MAX, INT_MIN}};
    for (Case c : outside)
    {
        EXPECT_EQ(texture->GetPixel(c.x, c.y), Color::clear()) << c.x << "," << c.y;
        texture->SetPixel(c.x, c.y, Color::red());
    }
    texture->Apply();
    EXPECT_TRUE(texture->TakeDirtyRect().empty());
    EXPECT_EQ(texture->version(), version);
    for (const Color& c : texture->GetPixels())
        EXPECT_EQ(c, Color::white());
    EXPECT_EQ(texture->GetPixel(3, 2), Color::white()) << "the last pixel is inside";
}

TEST_F(TextureTest, ApplyPublishesTheUnionOfWritesSinceTheLastApply)
{
    auto texture = Texture::Create(16, 8);
    EXPECT_TRUE(texture->TakeDirtyRect().empty()) << "a new texture is uploaded whole by the renderer";
    const uint64_t start = texture->version();
    texture->SetPixel(1, 2, Color::red());
    texture->SetPixel(5, 3, Color::red());
    EXPECT_TRUE(texture->TakeDirtyRect().empty()) << "nothing is published before Apply";
    texture->Apply();
    EXPECT_EQ(texture->version(), start + 1);
    texture->SetPixel(9, 7, Color::red()); // after Apply: waits for the next one
    // Columns 1 to 5 and rows 2 to 3 give x 1, y 2, width 5, height 2. The write at (9, 7) is
    // still pending and must not widen it.
    EXPECT_EQ(texture->TakeDirtyRect(), (PixelRect{1, 2, 5, 2}));
    EXPECT_TRUE(texture->TakeDirtyRect().empty()) << "taking clears it";
    texture->Apply();
    texture->SetPixel(0, 0, Color::red());
    texture->Apply();
    // The second Apply published (9, 7) and the third (0, 0). Their union spans columns 0 to 9 and
    // rows 0 to 7, so 10 by 8, although just two pixels changed.
    EXPECT_EQ(texture->TakeDirtyRect(), (PixelRect{0, 0, 10, 8})) << "two Applies not yet taken add up";
    texture->Apply();
    EXPECT_EQ(texture->version(), start + 3) << "an Apply without writes changes nothing";
}

TEST_F(TextureTest, PixelsAreRowMajorWithRowZeroAtTheBottomAndKeepZeroAlpha)
{
    auto texture = Texture::Create(3, 2);
    const Color painted{0.8f, 0.2f, 0.4f, 0.0f}; // dye colours carry alpha 0
    texture->SetPixel(2, 1, painted);
    std::vector<Color> pixels = texture->GetPixels();
    ASSERT_EQ(pixels.size(), 6u);
    // The index is x + y * width, here 2 + 1 * 3 = 5, the last of the six.
    Color read = pixels[2 + 1 * 3];
    // Channels are kept in 8 bits, so rounding to the nearest step may move a value by up to half
    // of 1/255.
    EXPECT_NEAR(read.r, 0.8f, 0.5f / 255);
    EXPECT_NEAR(read.g, 0.2f, 0.5f / 255);
    EXPECT_NEAR(read.b, 0.4f, 0.5f / 255);
    EXPECT_EQ(read.a, 0.0f);
    // Texel centres: v near 1 reads the top row (row 1), u near 1 the last column.
    texture->filterMode = FilterMode::Bilinear;
    // The centre of pixel (2, 1) is u = 2.5 / 3 = 5/6 and v = 1.5 / 2 = 0.75. At an exact centre
    // the bilinear weights of the neighbours are zero, so the painted colour comes back unmixed.
    Color sampled = texture->GetPixelBilinear(5.0f / 6.0f, 0.75f);
    EXPECT_NEAR(sampled.r, 0.8f, 0.5f / 255);

    // Five colours for a 3 by 2 texture, one short of the six needed.
    std::vector<Color> wrong(5, Color::white());
    Log::Clear();
    EXPECT_FALSE(texture->SetPixels(wrong));
    EXPECT_TRUE(Log::Contains("SetPixels"));
    EXPECT_NEAR(texture->GetPixel(2, 1).r, 0.8f, 0.5f / 255) << "a refused array writes nothing";

    std::vector<Color> all(6, Color(0.5f, 0.5f, 0.5f, 1));
    // Index 4 is 1 + 1 * 3, so pixel (1, 1).
    all[4] = Color::black();
    ASSERT_TRUE(texture->SetPixels(all));
    EXPECT_EQ(texture->GetPixel(1, 1), Color::black());
}

TEST_F(TextureTest, CloneIsIndependentAndLoadCachesByName)
{
    auto original = Texture::Create(2, 2, Color::white());
    original->name = "nail";
    auto copy = original->Clone();
    copy->SetPixel(0, 0, Color::black());
    EXPECT_EQ(original->GetPixel(0, 0), Color::white());
    EXPECT_EQ(copy->name, "nail");
    EXPECT_NE(copy->id(), original->id());

    Log::Clear();
    // A missing picture gives null and a log line with its name, so callers have to check the
    // result.
    EXPECT_EQ(Texture::Load("no_such_texture_here"), nullptr);
    EXPECT_TRUE(Log::Contains("no_such_texture_here"));
}

// Clones share bytes and fills are made late: whichever texture writes first, by pixel, by row or whole,
// must leave every other one as it was.
TEST_F(TextureTest, ClonesAndFillsStayIndependentWhicheverIsWrittenFirst)
{
    const Color pink(1, 0, 1, 0); // exact in 8 bits
    auto original = Texture::Create(3, 2, pink);
    auto first = original->Clone();
    auto second = first->Clone();
    original->SetPixel(0, 0, Color::black());
    first->RowBytes(1)[0] = 255;
    // RowBytes hands out raw bytes, so the writer reports the touched area itself: one pixel at
    // column 0, row 1.
    first->MarkWritten({0, 1, 1, 1});
    EXPECT_EQ(original->GetPixel(0, 0), Color::black());
    EXPECT_EQ(original->GetPixel(0, 1), pink);
    EXPECT_EQ(first->GetPixel(0, 0), pink);
    EXPECT_EQ(first->GetPixel(0, 1).r, 1.0f);
    EXPECT_EQ(second->GetPixel(0, 0), pink);
    EXPECT_EQ(second->GetPixel(0, 1), pink);

    // Bytes shared by three: each writer takes its own, the last keeps the shared ones.
    auto painted = Texture::Create(2, 1);
    painted->SetPixel(1, 0, Color::blue());
    auto a = painted->Clone(), b = painted->Clone();
    // Fill replaces all of painted's pixels, yet a and b must still read the blue pixel from the
    // bytes they shared with it.
    painted->Fill(Color::red());
    a->SetPixel(0, 0, Color::green());
    EXPECT_EQ(painted->GetPixel(1, 0), Color::red());
    EXPECT_EQ(a->GetPixel(0, 0), Color::green());
    EXPECT_EQ(a->GetPixel(1, 0), Color::blue());
    EXPECT_EQ(b->GetPixel(0, 0), Color::clear());
    EXPECT_EQ(b->GetPixel(1, 0), Color::blue());
    b->SetPixel(0, 0, Color::white());
    EXPECT_EQ(b->GetPixel(1, 0), Color::blue());
    // Two RGBA pixels in row order: opaque white, then opaque blue.
    EXPECT_EQ(std::vector<uint8_t>(b->data().begin(), b->data().end()),
              (std::vector<uint8_t>{255, 255, 255, 255, 0, 0, 255, 255}));

    // A fill is published for upload like any write, and its bytes come back after a release.
    auto sheet = Texture::Create(2, 2);
    sheet->Fill(pink);
    sheet->Apply();
    EXPECT_EQ(sheet->TakeDirtyRect(), (PixelRect{0, 0, 2, 2}));
    // Reading data() gives real bytes for the filled texture, 2 * 2 pixels * 4 channels = 16.
    EXPECT_EQ(sheet->data().size(), 16u);
    sheet->ReleasePixels();
    EXPECT_EQ(sheet->GetPixel(1, 1), pink);

    // A copy of every pixel shares them the same way, and is published whole; another size is refused.
    auto copy = Texture::Create(2, 1, Color::white());
    ASSERT_TRUE(copy->CopyPixels(*painted));
    copy->Apply();
    EXPECT_EQ(copy->TakeDirtyRect(), (PixelRect{0, 0, 2, 1}));
    painted->SetPixel(0, 0, Color::blue());
    EXPECT_EQ(copy->GetPixel(0, 0), Color::red());
    copy->SetPixel(1, 0, Color::green());
    EXPECT_EQ(painted->GetPixel(1, 0), Color::red());
    // The source is a temporary that is gone after this statement, so the copied pixels must
    // outlive the texture they came from.
    ASSERT_TRUE(copy->CopyPixels(*Texture::Create(2, 1, pink)));
    EXPECT_EQ(copy->GetPixel(1, 0), pink);
    // The 2 by 2 sheet does not fit a 2 by 1 texture. The refusal must leave the earlier pink
    // pixels in place.
    EXPECT_FALSE(copy->CopyPixels(*sheet));
    EXPECT_EQ(copy->GetPixel(0, 0), pink);
}

TEST_F(TextureTest, LoadPutsThePicturesTopRowAtTheTopAndSharesOneCopyPerName)
{
    TempDir assets;
    std::filesystem::create_directories(assets.Path() / "Texture");
    // 2 x 2 picture, top row red and green, bottom row blue and white (as a viewer shows it).
    const unsigned char rgba[] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 0};
    // The last argument is the row stride, 2 pixels * 4 bytes = 8. PNG rows run from the top down
    // while texture rows run from the bottom up, so loading has to flip them.
    ASSERT_TRUE(stbi_write_png((assets / "Texture/quad.png").c_str(), 2, 2, 4, rgba, 8));
    Resources::SetAssetsPath(assets.Path().string());
    // Drops textures loaded earlier, so that the lookup goes to the new assets folder.
    Texture::ClearCache();

    auto texture = Texture::Load("quad");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->name, "quad");
    EXPECT_EQ(texture->GetPixel(0, 1), Color::red()) << "row 1 is the top, at v = 1";
    EXPECT_EQ(texture->GetPixel(1, 1), Color::green());
    EXPECT_EQ(texture->GetPixel(0, 0), Color::blue());
    EXPECT_EQ(texture->GetPixel(1, 0), Color(1, 1, 1, 0)) << "alpha 0 keeps its colour";
    EXPECT_EQ(Texture::Load("quad"), texture) << "one shared copy per name";
    auto own = texture->Clone();
    own->SetPixel(0, 0, Color::black());
    EXPECT_EQ(Texture::Load("quad")->GetPixel(0, 0), Color::blue()) << "painting a clone leaves the shared one";

    // Path and cache outlive this test, so both are put back and the quad picture is not handed to
    // a later one.
    Texture::ClearCache();
    Resources::SetAssetsPath("");
}

TEST_F(TextureTest, AnOnDemandPictureIsMadeWhenReadFreedAfterUploadAndKeptOnceWritten)
{
    int made = 0;
    auto texture = Texture::CreateOnDemand(3, 2,
                                           [&made](std::span<uint8_t> rgba)
                                           {
                                               // Counts the calls, which shows when bytes are made.
                                               // The counter is captured by reference and is
                                               // declared before the texture, so it outlives it.
                                               made++;
                                               ASSERT_EQ(rgba.size(), 3u * 2u * 4u);
                                               for (size_t i = 0; i < rgba.size(); i++)
                                                   rgba[i] = static_cast<uint8_t>(i * 10);
                                           });
    EXPECT_EQ(made, 0) << "nothing is made before it is wanted";
    EXPECT_TRUE(texture->onDemand());
    // Pixel (1, 0) starts at byte 4, hence 40, 50, 60 and 70.
    EXPECT_EQ(texture->GetPixel(1, 0), Color(40 / 255.0f, 50 / 255.0f, 60 / 255.0f, 70 / 255.0f));
    EXPECT_EQ(texture->data().size(), 24u);
    EXPECT_EQ(made, 1) << "made once, then kept until released";
    texture->ReleasePixels();
    EXPECT_EQ(texture->data()[23], 230);
    EXPECT_EQ(made, 2) << "released bytes are made again when next read";
    auto copy = texture->Clone();
    EXPECT_FALSE(copy->onDemand()) << "a clone is an ordinary texture to paint on";
    EXPECT_EQ(std::vector<uint8_t>(copy->data().begin(), copy->data().end()),
              std::vector<uint8_t>(texture->data().begin(), texture->data().end()));

    texture->SetPixel(0, 0, Color::white());
    EXPECT_FALSE(texture->onDemand()) << "a write keeps the bytes from then on";
    texture->Apply();
    texture->TakeDirtyRect();
    // Once written, the pixels can no longer come from the source, as that would lose the white
    // one. The release therefore has to keep them, and the count stays at 2.
    texture->ReleasePixels();
    EXPECT_EQ(texture->GetPixel(0, 0), Color::white());
    // Pixel (2, 1) starts at byte (2 + 1 * 3) * 4 = 20, so the write at (0, 0) kept the generated
    // bytes around it.
    EXPECT_EQ(texture->GetPixel(2, 1), Color(200 / 255.0f, 210 / 255.0f, 220 / 255.0f, 230 / 255.0f));
    EXPECT_EQ(made, 2);

    // Written whole: the source is never asked.
    int unused = 0;
    auto filled = Texture::CreateOnDemand(2, 2, [&unused](std::span<uint8_t>) { unused++; });
    filled->Fill(Color::red());
    EXPECT_EQ(filled->GetPixel(1, 1), Color::red());
    auto set = Texture::CreateOnDemand(1, 2, [&unused](std::span<uint8_t>) { unused++; });
    EXPECT_TRUE(set->SetPixels(std::vector<Color>{Color::blue(), Color::green()}));
    EXPECT_EQ(set->GetPixel(0, 1), Color::green());
    // Fill and SetPixels replace each pixel, so making the picture first would be wasted work.
    EXPECT_EQ(unused, 0);
}

TEST_F(TextureTest, SpriteCoversItsRectOfTheTexture)
{
    auto texture = Texture::Create(200, 100);
    auto whole = Sprite::Create(texture);
    EXPECT_EQ(whole->size(), Vector2(200, 100));
    auto part = Sprite::Create(texture, {50, 25, 100, 50});
    // The rectangle is x, y, width, height in pixels, divided by the texture size: 50 / 200 and 25
    // / 100. The far corner is 150 / 200 and 75 / 100.
    EXPECT_EQ(part->uvMin(), Vector2(0.25f, 0.25f));
    EXPECT_EQ(part->uvMax(), Vector2(0.75f, 0.75f));
    // Without a texture there is no size to divide by, and the sprite falls back to the full range
    // up to 1.
    auto blank = Sprite::Create(nullptr, {0, 0, 10, 10});
    EXPECT_EQ(blank->uvMax(), Vector2(1, 1));
}

// Pixel by pixel through PixelWrites: the bytes and the rectangle SetPixel would leave, a clone left as it was.
TEST_F(TextureTest, PixelWritesLeaveWhatSetPixelWouldAndSpareTheClones)
{
    // The channels of paint fall about halfway between two byte values (0.9 * 255 = 229.5), so a
    // different rounding in PixelWrites would show up.
    const Color base(0.2f, 0.4f, 0.6f, 1.0f), paint(0.9f, 0.1f, 0.5f, 0.3f);
    auto bySetPixel = Texture::Create(6, 5, base);
    auto byWrites = bySetPixel->Clone();
    auto untouched = byWrites->Clone();
    PixelWrites writes(*byWrites);
    EXPECT_EQ(writes.Read(1, 1), bySetPixel->GetPixel(1, 1));
    for (auto [x, y] : {std::pair{1, 1}, {4, 3}, {2, 2}, {-1, 2}, {6, 0}}) // the last two outside: ignored
    {
        const Color colour = x == 2 ? Color::red() : paint;
        bySetPixel->SetPixel(x, y, colour);
        writes.Write(x, y, colour);
        EXPECT_EQ(writes.Read(x, y), bySetPixel->GetPixel(x, y)) << x << "," << y;
    }
    // Finish comes before Apply, so that the rectangle of these writes is known to the texture
    // when it publishes.
    writes.Finish();
    bySetPixel->Apply();
    byWrites->Apply();
    // pendingRect looks without clearing, unlike TakeDirtyRect, so it can be read twice.
    EXPECT_EQ(byWrites->pendingRect(), bySetPixel->pendingRect());
    // Columns 1 to 4 and rows 1 to 3. The ignored writes at (-1, 2) and (6, 0) must not stretch
    // it.
    EXPECT_EQ(byWrites->pendingRect(), (PixelRect{1, 1, 4, 3}));
    EXPECT_TRUE(std::ranges::equal(byWrites->data(), bySetPixel->data()));
    EXPECT_EQ(untouched->GetPixel(1, 1), base);
}
