/*
 * Writes PNG files, decodes them with stb_image and compares the result with the source bytes,
 * then checks the messages for pictures that cannot be written. WritePng answers with a success
 * flag, SavePng with the error text.
 */
#include "platform/PngWriter.h"

#include "../engine/TempDir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <string>
#include <vector>

// What a picture shows must survive the file exactly: every channel of every pixel, alpha included, for
// sizes with odd widths and single rows, and for rows that repeat (the filter works on the row above).
TEST(PngWriter, DecodesToExactlyThePixelsWritten)
{
    TempDir dir;
    struct Case
    {
        const char* what;
        int width, height;
        int pattern; // 0 noise, 1 flat, 2 stripes
    };
    const Case cases[] = {
        {"one pixel", 1, 1, 0}, {"one row", 37, 1, 0}, {"one column", 1, 29, 0},
        {"odd noise", 53, 41, 0}, {"flat", 64, 64, 1}, {"stripes", 540, 96, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> rgba(static_cast<size_t>(c.width) * static_cast<size_t>(c.height) * 4);
        uint32_t seed = 12345;
        for (size_t i = 0; i < rgba.size(); i++)
        {
            // Unsigned arithmetic wraps by definition, so the noise is the same on every run. The
            // top byte is used because the low bits of such a generator repeat after short
            // periods.
            seed = seed * 1103515245u + 12345u;
            const size_t y = i / (static_cast<size_t>(c.width) * 4);
            // Flat gives every pixel the channels 200, 160, 120, 80. Stripes change every seven
            // rows, so most rows equal the one above; row 95 gives 13 * 37 = 481, which the cast
            // wraps to a byte.
            rgba[i] = c.pattern == 0   ? static_cast<uint8_t>(seed >> 24)
                      : c.pattern == 1 ? static_cast<uint8_t>(200 - i % 4 * 40)
                                       : static_cast<uint8_t>((y / 7) * 37 + i % 4 * 11);
        }
        const std::string file = dir / (std::string(c.what) + ".png");
        ASSERT_TRUE(platform::WritePng(file, c.width, c.height, rgba));
        int w = 0, h = 0, channels = 0;
        // Asking for 4 converts the pixels to RGBA, but `channels` still reports what the file
        // holds, so the check for 4 below proves that alpha was stored.
        unsigned char* read = stbi_load(file.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(read, nullptr) << stbi_failure_reason();
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
        EXPECT_EQ(channels, 4);
        EXPECT_EQ(std::vector<uint8_t>(read, read + rgba.size()), rgba);
        stbi_image_free(read);
    }
}

TEST(PngWriter, RefusesMissingPixelsAndSaysWhy)
{
    TempDir dir;
    // One byte short of the 64 that 4 x 4 pixels need, the closest case that must be refused.
    const std::vector<uint8_t> tooFew(4 * 4 * 4 - 1);
    EXPECT_EQ(platform::SavePng(dir / "a.png", 4, 4, tooFew), "no picture to write to " + dir / "a.png");
    EXPECT_EQ(platform::SavePng(dir / "b.png", 0, 4, {}), "no picture to write to " + dir / "b.png");
    // Four bytes are enough for one pixel, so this call passes the size check and fails only when
    // writing.
    EXPECT_EQ(platform::SavePng("/dev/full", 1, 1, std::vector<uint8_t>(4)),
              "cannot write /dev/full: No space left on device");
}
