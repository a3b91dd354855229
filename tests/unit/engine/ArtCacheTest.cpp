/*
 * Checks that the on-disk picture cache returns exactly the bytes stored, and refuses whatever
 * does not match the key, the size or the file format. The fixture points XDG_CACHE_HOME at a
 * temporary folder before a test stores or reads, so the user's own cache is not involved. Picture
 * supplies the bytes, and Folder lets the tests inspect or damage the files behind the cache's
 * back.
 */
#include "engine/render/ArtCache.h"

#include "TempDir.h"
#include "engine/render/Texture.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

using engine::ArtCache;
using engine::Color;
using engine::Texture;

namespace
{

// Points the cache at a fresh folder for one test, and back afterwards.
class ArtCacheTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) previous = old;
        setenv("XDG_CACHE_HOME", cache.Path().c_str(), 1);
    }
    void TearDown() override
    {
        if (previous)
            setenv("XDG_CACHE_HOME", previous->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }
    // Repeats the cache's own folder layout, so it must change together with it.
    std::filesystem::path Folder() const { return cache.Path() / "colour-salon" / "art"; }

    TempDir cache;
    std::optional<std::string> previous;
};

// A 5 x 3 picture's bytes with one texel unlike the rest.
std::vector<uint8_t> Picture()
{
    // Four bytes a texel make 5 * 3 * 4 = 60 bytes. The sides differ so that swapping width and
    // height can be noticed.
    auto t = Texture::Create(5, 3, Color(0.2f, 0.4f, 0.6f, 0.8f));
    // Colour under zero alpha would be lost if the cache multiplied by alpha on the way.
    t->SetPixel(4, 2, Color(1, 0, 0.5f, 0));
    return {t->data().begin(), t->data().end()};
}

} // namespace

TEST_F(ArtCacheTest, AStoredPictureComesBackByteForByteAtItsSizeOnly)
{
    const std::vector<uint8_t> drawn = Picture();
    std::vector<uint8_t> read(drawn.size());
    EXPECT_FALSE(ArtCache::Read("panel_5x3", 5, 3, read)) << "nothing stored yet";
    ArtCache::Store("panel_5x3", 5, 3, drawn);
    ASSERT_TRUE(ArtCache::Read("panel_5x3", 5, 3, read));
    EXPECT_EQ(read, drawn);
    // 3 x 5 also needs 60 bytes, so the buffer's length cannot tell the two apart; the stored size
    // has to.
    EXPECT_FALSE(ArtCache::Read("panel_5x3", 3, 5, read)) << "another size is another picture";
    EXPECT_FALSE(ArtCache::Read("panel_5x4", 5, 3, read));
    std::vector<uint8_t> small(drawn.size() - 4);
    EXPECT_FALSE(ArtCache::Read("panel_5x3", 5, 3, small)) << "a buffer of the wrong size is not filled";

    ArtCache::Store("odd key/../ü", 5, 3, drawn);
    EXPECT_TRUE(ArtCache::Read("odd key/../ü", 5, 3, read)) << "any key makes one file inside the folder";
    // 5 x 4 would need 80 bytes and only 60 are given.
    ArtCache::Store("wrong size", 5, 4, drawn);
    EXPECT_FALSE(ArtCache::Read("wrong size", 5, 4, read)) << "bytes that do not fit the size are not kept";
    // The listing does not descend, so a subfolder made from the slashes in the odd key would also
    // show up here, without the extension.
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().extension(), ".rgba") << entry.path() << ": no temporary file is left";
}

TEST_F(ArtCacheTest, ACutShortOrForeignFileIsDrawnAgain)
{
    ArtCache::Store("star_40", 5, 3, Picture());
    const std::filesystem::path file = Folder() / "star_40.rgba";
    ASSERT_TRUE(std::filesystem::exists(file));
    // Taking off just the last byte leaves the start of the file intact, so only a check of the
    // full length can catch it.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
    std::vector<uint8_t> read(5 * 3 * 4);
    EXPECT_FALSE(ArtCache::Read("star_40", 5, 3, read));

    // Written under the name that key star_41 maps to, so Read does find a file and has to reject
    // its content.
    cache.Write("colour-salon/art/star_41.rgba", "not a picture at all, but long enough to read a header from");
    EXPECT_FALSE(ArtCache::Read("star_41", 5, 3, read));
}
