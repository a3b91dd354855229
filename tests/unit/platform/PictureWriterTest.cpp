/*
 * Queues pictures on the picture writer and compares the files it leaves with those of the direct
 * PNG writer, byte for byte. The tests call Finish before they read a file or the log, because
 * that call waits for the queued work and returns whether it succeeded. The log is shared by the
 * whole process, so the fixture clears it first and a message found there belongs to the running
 * test.
 */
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

// Reads a whole file. One that cannot be opened gives an empty vector, so two missing files would
// compare equal; tests that compare results need a separate check that something was written.
std::vector<char> Bytes(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A small picture whose rows differ, so that the encoder's choices show in the bytes.
std::vector<uint8_t> Picture(int width, int height, int seed)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // The i / 97 term moves the pattern along so that it does not simply repeat, and the seed
    // makes pictures differ. With seed 1, byte 100 is (700 + 31 + 1) % 251 = 230.
    for (size_t i = 0; i < rgba.size(); i++)
        rgba[i] = static_cast<uint8_t>((i * 7 + static_cast<size_t>(seed) * 31 + i / 97) % 251);
    return rgba;
}

class PictureWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Echo is a setting of the shared log, not of this fixture, so TearDown has to turn it on
        // again for the tests that follow.
        engine::Log::SetEcho(false);
        engine::Log::Clear();
    }
    void TearDown() override { engine::Log::SetEcho(true); }
};

} // namespace

TEST_F(PictureWriterTest, WritesTheSameFilesAsTheDirectWriterWithMoreQueuedThanItKeeps)
{
    TempDir dir;
    // More than twice the queue's limit, so Write is called while earlier pictures may still fill
    // the queue, and none may be lost or mixed up.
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
        // Without this check a picture missing on both sides would pass the comparison below.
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
    // On Linux this device opens normally but fails writes with "no space left", so the error
    // comes from the writing itself and not from opening the file.
    writer.Write("/dev/full", 8, 8, Picture(8, 8, 2));
    writer.Write(dir / "bad.png", 8, 8, {}); // no pixels
    // One false result covers both failures, though a good picture was queued before them.
    EXPECT_FALSE(writer.Finish());
    EXPECT_TRUE(engine::Log::Contains("[screenshot] error: cannot write /dev/full: No space left on device"));
    EXPECT_TRUE(engine::Log::Contains("[screenshot] error: no picture to write to " + dir / "bad.png"));
    // A frame whose rows are not its size is no picture, not whatever the worker converted before.
    writer.WriteFrame(dir / "frame.png", 8, 8, std::make_shared<const std::vector<uint8_t>>(Picture(8, 8, 4)), {});
    // 8 x 8 pixels are 256 bytes where 4 x 4 needs 64, so too many bytes are refused just as too
    // few are. The valid frame before it gives the worker earlier pixels that could wrongly be
    // reused.
    writer.WriteFrame(dir / "missized.png", 4, 4, std::make_shared<const std::vector<uint8_t>>(Picture(8, 8, 5)), {});
    EXPECT_FALSE(writer.Finish());
    EXPECT_TRUE(engine::Log::Contains("[screenshot] error: no picture to write to " + dir / "missized.png"));
    // No failure has been queued since the last Finish, so a true result here shows that Finish
    // clears the failure it reported.
    writer.Write(dir / "after.png", 8, 8, Picture(8, 8, 3));
    EXPECT_TRUE(writer.Finish()) << "a failure is reported once";
    EXPECT_FALSE(Bytes(dir / "good.png").empty());
    EXPECT_FALSE(Bytes(dir / "after.png").empty());
}

TEST_F(PictureWriterTest, AFrameInEachReadBackLayoutIsWrittenAsThePictureItShows)
{
    // The picture, opaque and top row first; each layout holds the same pixels the way a read-back lays them.
    const int w = 5, h = 3;
    std::vector<uint8_t> picture = Picture(w, h, 4);
    for (size_t i = 3; i < picture.size(); i += 4)
        picture[i] = 255;
    TempDir dir;
    ASSERT_TRUE(platform::WritePng(dir / "expected.png", w, h, picture));
    platform::PictureWriter writer(1);
    for (bool bottomFirst : {false, true})
        for (bool bgra : {false, true})
        {
            std::vector<uint8_t> rows(picture.size());
            for (int y = 0; y < h; y++)
                for (int x = 0; x < w; x++)
                {
                    const uint8_t* from = &picture[(static_cast<size_t>(y) * w + x) * 4];
                    // Bottom-first layouts mirror the row: with h = 3, picture row 0 goes to row 2
                    // and starts at byte (2 * 5 + 0) * 4 = 40.
                    uint8_t* to = &rows[(static_cast<size_t>(bottomFirst ? h - 1 - y : y) * w + x) * 4];
                    to[0] = from[bgra ? 2 : 0];
                    to[1] = from[1];
                    to[2] = from[bgra ? 0 : 2];
                    // Alpha runs 0, 40, 80, 120, 160 across a row and is never 255, so a writer
                    // that kept the frame's alpha would not match the expected file.
                    to[3] = static_cast<uint8_t>(x * 40); // whatever blending left: the picture is opaque
                }
            const std::string name = std::string(bottomFirst ? "bottom" : "top") + (bgra ? "-bgra.png" : "-rgba.png");
            // The frame gets its own copy of the rows, held by shared ownership, because `rows`
            // dies at the end of this pass while the frame may still be queued.
            writer.WriteFrame(dir / name, w, h, std::make_shared<const std::vector<uint8_t>>(rows),
                              {bottomFirst, bgra});
        }
    ASSERT_TRUE(writer.Finish());
    for (const char* name : {"top-rgba.png", "top-bgra.png", "bottom-rgba.png", "bottom-bgra.png"})
        EXPECT_EQ(Bytes(dir / name), Bytes(dir / "expected.png")) << name;
}
