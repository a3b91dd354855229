#include "Picture.h"
#include "app/MaterialScene.h"
#include "app/TestScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using namespace salon::test_scene;

fs::path TempPicture(const std::string& name)
{
    return fs::temp_directory_path() / ("salon-render-" + std::to_string(getpid()) + "-" + name + ".png");
}

int RunSalon(const std::string& arguments)
{
    const std::string command =
        "SDL_VIDEODRIVER=offscreen " + std::string(SALON_BINARY) + " " + arguments + " 2>/dev/null >/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// One offscreen run of a scene shared by a suite's pixel checks; each Suite keeps its own picture.
template <class Suite> class ScreenshotTest : public ::testing::Test
{
protected:
    // Runs the game with `arguments` and a screenshot into a temporary file named after `name`.
    static void Shoot(const std::string& name, const std::string& arguments)
    {
        file = TempPicture(name);
        status = RunSalon(arguments + " --screenshot " + file.string());
        picture = new Picture(file);
    }
    static void TearDownTestSuite()
    {
        delete picture;
        picture = nullptr;
        std::error_code ec;
        fs::remove(file, ec);
    }
    static inline fs::path file;
    static inline int status = -1;
    static inline Picture* picture = nullptr;
};

class RenderTest : public ScreenshotTest<RenderTest>
{
protected:
    // The test scene after five frames, each drawn and shown: a window on SDL's offscreen video driver (a
    // headless run draws only its last frame).
    static void SetUpTestSuite() { Shoot("scene", "--frames 5 --no-sound --scene TestScene"); }
};

TEST_F(RenderTest, RunWritesAPictureOfTheWindowSize)
{
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(picture->ok());
    EXPECT_EQ(picture->width, 540);
    EXPECT_EQ(picture->height, 960);
}

TEST_F(RenderTest, SkyRunsFromItsBottomColourToItsTopColour)
{
    ASSERT_TRUE(picture->ok());
    const Rgb top = picture->At(10, 955), bottom = picture->At(10, 4);
    EXPECT_LT(top.Distance(SKY_TOP), 0.05f);
    EXPECT_LT(bottom.Distance(SKY_BOTTOM), 0.05f);
    // Half way up it is a blend of the two, not either.
    const Rgb middle = picture->At(10, 480);
    EXPECT_GT(middle.Distance(SKY_TOP), 0.1f);
    EXPECT_GT(middle.Distance(SKY_BOTTOM), 0.1f);
}

// The texture gets one more painted column (alpha 0) per frame, uploaded by changed rectangle: after five
// frames columns 0-4 show the paint and the rest the base colour.
TEST_F(RenderTest, TextureRewrittenEveryFrameShowsEveryUploadedColumn)
{
    ASSERT_TRUE(picture->ok());
    // The 2 x 2 quad at (0, -1.2) spans x 131..409 and y 175..452; a texel is about 17.3 pixels wide.
    const float texel = 277.2f / STRIPE_TEXELS;
    auto column = [&](int c) { return picture->At(static_cast<int>(131 + (c + 0.5f) * texel), 313); };
    for (int c : {0, 2, 4})
        EXPECT_LT(column(c).Distance(STRIPE_PAINT), 0.02f) << "column " << c;
    for (int c : {5, 10, 15})
        EXPECT_LT(column(c).Distance(STRIPE_BASE), 0.02f) << "column " << c;
}

TEST_F(RenderTest, LitSphereIsBrighterTowardsTheKeyLightAtTheUpperLeft)
{
    ASSERT_TRUE(picture->ok());
    // The sphere's centre is at about (270, 688) with a radius of about 138 pixels.
    const Rgb centre = picture->At(270, 688);
    EXPECT_GT(centre.r, centre.g);
    EXPECT_GT(centre.g, centre.b);
    const Rgb upperLeft = picture->At(210, 748), lowerRight = picture->At(330, 628);
    EXPECT_GT(upperLeft.Luminance(), lowerRight.Luminance() + 0.08f);
    // Nothing turns black on the shadow side.
    EXPECT_GT(picture->At(270, 560).Luminance(), 0.2f);
}

TEST_F(RenderTest, FilledImageShowsOnlyItsFillAmount)
{
    ASSERT_TRUE(picture->ok());
    // 300 x 40 pixels centred on (270, 130), filled from the left to one half.
    EXPECT_LT(picture->At(130, 130).Distance(BAR_COLOR), 0.02f);
    EXPECT_LT(picture->At(260, 130).Distance(BAR_COLOR), 0.02f);
    EXPECT_GT(picture->At(290, 130).Distance(BAR_COLOR), 0.2f);
    EXPECT_GT(picture->At(410, 130).Distance(BAR_COLOR), 0.2f);
}

TEST_F(RenderTest, TextLineIsDrawnInItsColourInsideItsRect)
{
    ASSERT_TRUE(picture->ok());
    // The label's rect is 400 x 50 pixels centred on (270, 880).
    int inside = 0, outside = 0;
    for (int y = 840; y < 920; y++)
        for (int x = 40; x < 500; x++)
        {
            const bool textColoured = picture->At(x, y).Distance(TEXT_COLOR) < 0.1f;
            const bool inRect = x >= 70 && x < 470 && y >= 855 && y < 905;
            (inRect ? inside : outside) += textColoured ? 1 : 0;
        }
    EXPECT_GT(inside, 400);
    EXPECT_EQ(outside, 0);
}

// Every other kind of material, in MaterialScene after 30 frames.
class MaterialRenderTest : public ScreenshotTest<MaterialRenderTest>
{
protected:
    static void SetUpTestSuite() { Shoot("materials", "--headless --frames 30 --scene MaterialScene"); }
};

// Pens paint with alpha 0: paper and nail must show the paint, not hide it.
TEST_F(MaterialRenderTest, PaintWithAlphaZeroShowsOnPaperAndNail)
{
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(picture->ok());
    const Rgb paint = picture->At(104, 701);
    EXPECT_GT(paint.r, 0.6f);
    EXPECT_LT(paint.g, 0.4f);
    const Rgb paper = picture->At(200, 600);
    EXPECT_GT(std::min({paper.r, paper.g, paper.b}), 0.85f);

    const Rgb nail = picture->At(438, 702);
    EXPECT_GT(nail.r, 0.7f);
    EXPECT_GT(nail.b, nail.g + 0.15f);
    EXPECT_GT(picture->At(438, 800).g, 0.75f); // above the painted band the layer is white
}

TEST_F(MaterialRenderTest, LiquidIsCutAtItsSurfaceAndShowsItsTopFromAbove)
{
    ASSERT_TRUE(picture->ok());
    // The cylinder spans x 7..200; its liquid surface lies near y 280 on screen.
    EXPECT_LT(picture->At(103, 380).Distance(salon::material_scene::BACKGROUND), 0.03f); // above: cut away
    const Rgb body = picture->At(103, 200);
    EXPECT_GT(body.b, body.r + 0.4f);
    const Rgb top = picture->At(103, 283); // the surface seen from above: the lighter top colour
    EXPECT_GT(top.r, body.r + 0.2f);
    EXPECT_GT(top.b, 0.8f);
}

TEST(RenderCommandLine, SizeSetsThePictureSize)
{
    const fs::path file = TempPicture("size");
    EXPECT_EQ(RunSalon("--headless --frames 1 --size 300x400 --screenshot " + file.string()), 0);
    Picture picture(file);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.width, 300);
    EXPECT_EQ(picture.height, 400);
    std::error_code ec;
    fs::remove(file, ec);
}

TEST(RenderCommandLine, BadArgumentsAndUnknownScenesFailWithoutAPicture)
{
    const fs::path file = TempPicture("bad");
    struct Case
    {
        const char* arguments;
        int status;
    };
    for (const Case& c : {Case{"--size 0x100", 2}, Case{"--size 540", 2}, Case{"--safe-top -5", 2},
                          Case{"--frames many", 2}, Case{"--no-such-option", 2}, Case{"--scene NoSuchScene", 2}})
    {
        EXPECT_EQ(RunSalon(std::string("--headless ") + c.arguments + " --screenshot " + file.string()), c.status)
            << c.arguments;
        EXPECT_FALSE(fs::exists(file)) << c.arguments;
    }
    EXPECT_EQ(RunSalon("--help"), 0);
}

} // namespace
