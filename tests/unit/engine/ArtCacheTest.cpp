#include "engine/render/ArtCache.h"

#include "TempDir.h"
#include "engine/render/Texture.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <string>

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
    std::filesystem::path Folder() const { return cache.Path() / "colour-salon" / "art"; }

    TempDir cache;
    std::optional<std::string> previous;
};

std::shared_ptr<Texture> Picture()
{
    auto t = Texture::Create(5, 3, Color(0.2f, 0.4f, 0.6f, 0.8f));
    t->SetPixel(4, 2, Color(1, 0, 0.5f, 0));
    t->Apply();
    return t;
}

} // namespace

TEST_F(ArtCacheTest, AStoredPictureComesBackByteForByteAtItsSizeOnly)
{
    auto drawn = Picture();
    EXPECT_EQ(ArtCache::Load("panel_5x3", 5, 3), nullptr) << "nothing stored yet";
    ArtCache::Store("panel_5x3", *drawn);
    auto read = ArtCache::Load("panel_5x3", 5, 3);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->data().size(), drawn->data().size());
    EXPECT_EQ(std::memcmp(read->data().data(), drawn->data().data(), drawn->data().size()), 0);
    EXPECT_FALSE(read->TakeDirtyRect().empty()) << "the whole picture is uploaded";
    EXPECT_EQ(ArtCache::Load("panel_5x3", 3, 5), nullptr) << "another size is another picture";
    EXPECT_EQ(ArtCache::Load("panel_5x4", 5, 3), nullptr);

    ArtCache::Store("odd key/../ü", *drawn);
    EXPECT_NE(ArtCache::Load("odd key/../ü", 5, 3), nullptr) << "any key makes one file inside the folder";
    for (const auto& entry : std::filesystem::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().extension(), ".rgba") << entry.path() << ": no temporary file is left";
}

TEST_F(ArtCacheTest, ACutShortOrForeignFileIsDrawnAgain)
{
    ArtCache::Store("star_40", *Picture());
    const std::filesystem::path file = Folder() / "star_40.rgba";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
    EXPECT_EQ(ArtCache::Load("star_40", 5, 3), nullptr);

    cache.Write("colour-salon/art/star_41.rgba", "not a picture at all, but long enough to read a header from");
    EXPECT_EQ(ArtCache::Load("star_41", 5, 3), nullptr);
}
