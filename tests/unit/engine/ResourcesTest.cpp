/*
 * Checks how a name without an ending is turned into a file below the assets folder, and what is
 * logged when that fails. The tests write files into a temporary folder set as the assets path and
 * then ask for them by name. Path and log are static, so the fixture sets them up before a test
 * and resets the path afterwards.
 */
#include "engine/Resources.h"

#include "TempDir.h"
#include "engine/Log.h"

#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

using engine::Resources;

namespace
{
class ResourcesTest : public ::testing::Test
{
protected:
    TempDir assets;

    void SetUp() override
    {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        Resources::SetAssetsPath(assets.Path().string());
    }
    // Runs before the TempDir member is destroyed, so the path is given up while its folder still
    // exists.
    void TearDown() override
    {
        Resources::SetAssetsPath("");
        engine::Log::SetEcho(true);
    }
};
} // namespace

TEST_F(ResourcesTest, NamesThatWouldLeaveTheAssetsFolderAreRefused)
{
    TempDir outside;
    outside.Write("secret.json", "{}");
    assets.Write("ok.json", "{}");
    std::string absolute = (outside.Path() / "secret").string();
    // Covers an absolute path, a climb straight out, a climb of two levels after going down one, a
    // backslash and an empty name.
    for (std::string name : {absolute, std::string("../secret"), std::string("Texture/../../secret"),
                             std::string("Texture\\coin"), std::string("")})
    {
        SCOPED_TRACE(name);
        // Without this, a refusal logged for an earlier name could stand in for a missing one.
        engine::Log::Clear();
        EXPECT_FALSE(Resources::LoadText(name));
        EXPECT_FALSE(Resources::Exists(name, {".json"}));
        EXPECT_TRUE(engine::Log::Contains("[resources] error: refused path " + name));
    }
    EXPECT_TRUE(Resources::LoadText("ok"));
}

TEST_F(ResourcesTest, AMissingResourceIsLoggedByResolveButNotByExists)
{
    EXPECT_FALSE(Resources::Exists("Texture/coin", {".png"}));
    EXPECT_TRUE(engine::Log::Texts().empty());
    EXPECT_FALSE(Resources::LoadText("game_data"));
    EXPECT_TRUE(engine::Log::Contains("[resources] error: no resource game_data"));
    // A folder of that name is no resource either.
    std::filesystem::create_directories(assets.Path() / "Model" / "hand.json");
    EXPECT_FALSE(Resources::Resolve("Model/hand", {".json"}));
}

TEST_F(ResourcesTest, EndingsAreTriedInOrder)
{
    assets.Write("notes.txt", "from txt");
    EXPECT_EQ(Resources::LoadText("notes"), "from txt");
    // Both files exist now and .json is tried before .txt. The earlier answer must not be
    // remembered.
    assets.Write("notes.json", "from json");
    EXPECT_EQ(Resources::LoadText("notes"), "from json");

    // The length is given because the text holds a zero byte, at which a plain literal would end
    // after two characters.
    assets.Write("Sound/click.wav", std::string("RI\0FF", 5));
    auto bytes = Resources::LoadBytes("Sound/click", {".ogg", ".wav"});
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 5u);
    EXPECT_EQ(Resources::Resolve("Sound/click", {".ogg", ".wav"}), assets.Path() / "Sound/click.wav");
}

TEST_F(ResourcesTest, LoadImageDecodesAPngToRgbaRowsFromTheTop)
{
    // 2 x 2 RGB: red, green / blue, white; no alpha channel in the file, so alpha reads 255.
    const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    std::filesystem::create_directories(assets.Path() / "Texture");
    // The last argument is the row length in bytes: 2 pixels of 3 bytes.
    ASSERT_TRUE(stbi_write_png((assets / "Texture/tile.png").c_str(), 2, 2, 3, rgb, 6));

    auto image = Resources::LoadImage("Texture/tile");
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    std::vector<uint8_t> expected = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    EXPECT_EQ(image->rgba, expected);
}

TEST_F(ResourcesTest, AnUndecodablePictureIsLoggedNotReturned)
{
    assets.Write("Texture/broken.png", "not a png");
    EXPECT_FALSE(Resources::LoadImage("Texture/broken"));
    EXPECT_TRUE(engine::Log::Contains("[resources] error: cannot decode Texture/broken"));
}
