#include "platform/PictureWriter.h"

#include "../engine/TempDir.h"
#include "engine/Log.h"
#include "platform/PngWriter.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace
{

std::vector<char> Bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small picture whose rows differ, so that the encoder's choices show in the bytes.
std::vector<uint8_t> Picture(int width, int height, int seed)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < rgba.size(); i++)
        rgba[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(seed) * 31 + i / 97) % 251);
    return rgba;
}

class PictureWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override { engine::Log::SetEcho(true); }
};

} // namespace

TEST_F(PictureWriterTest, WritesTheSameFilesAsTheDirectWriterWithMoreQueuedThanItKeeps)
{
    TempDir dir;
    const int count = static_cast<int>(platform::PictureWriter::MAX_QUEUED) * 2 + 3;
    {
        platform::PictureWriter writer(3);
        for (int i = 0; i < count; i++)
            writer.Write(dir / ("queued" + std::to_string(i) + ".png"), 40, 30, Picture(40, 30, i));
        EXPECT_TRUE(writer.Finish());
    }
    for (int i = 0; i < count; i++)
    {
        const std::string direct = dir / ("direct" + std::to_string(i) + ".png");
        ASSERT_TRUE(platform::WritePng(direct, 40, 30, Picture(40, 30, i)));
        const std::vector<char> queued = Bytes(dir / ("queued" + std::to_string(i) + ".png"));
        EXPECT_FALSE(queued.empty()) << i;
        EXPECT_EQ(queued, Bytes(direct)) << i;
    }
    // Logged on the caller's thread, in the order queued.
    EXPECT_TRUE(engine::Log::Contains("wrote " + dir / "queued0.png" + " (40x30)"));
}

TEST_F(PictureWriterTest, AFailedPictureIsReportedOnceAndLaterOnesStillWrite)
{
    TempDir dir;
    platform::PictureWriter writer(2);
    writer.Write(dir / "good.png", 8, 8, Picture(8, 8, 1));
    writer.Write("/dev/full", 8, 8, Picture(8, 8, 2));
    writer.Write(dir / "bad.png", 8, 8, {}); // no pixels
    EXPECT_FALSE(writer.Finish());
    EXPECT_TRUE(engine::Log::Contains("[screenshot] error: cannot write /dev/full: No space left on device"));
    EXPECT_TRUE(engine::Log::Contains("[screenshot] error: no picture to write to " + dir / "bad.png"));
    writer.Write(dir / "after.png", 8, 8, Picture(8, 8, 3));
    EXPECT_TRUE(writer.Finish()) << "a failure is reported once";
    EXPECT_FALSE(Bytes(dir / "good.png").empty());
    EXPECT_FALSE(Bytes(dir / "after.png").empty());
}
