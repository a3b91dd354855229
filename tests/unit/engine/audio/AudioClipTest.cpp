/*
 * Builds WAV files byte by byte in memory and checks what AudioClip makes of them: the samples,
 * the counts, or a refusal with a log line. The helpers write the fields in little-endian order,
 * and Wav puts the chunks together with sizes that match its contents. Tests then damage or vary
 * that output, so each refusal can be tied to a single property. The last test covers loading by
 * resource path and building clips from float samples.
 */
#include "engine/audio/AudioClip.h"

#include "../TempDir.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace engine;

namespace
{
// Low byte first, as WAV requires: 0x1234 is written as 34 12. Put32 does the same with its two
// halves.
void Put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v)
{
    Put16(s, static_cast<uint16_t>(v & 0xffff));
    Put16(s, static_cast<uint16_t>(v >> 16));
}

// A WAV file; `extra` chunks go between "fmt " and "data".
std::string Wav(int channels, int rate, int bits, const std::vector<int16_t>& samples, const std::string& extra = "",
                int format = 1)
{
    std::string fmt;
    Put16(fmt, static_cast<uint16_t>(format));
    Put16(fmt, static_cast<uint16_t>(channels));
    Put32(fmt, static_cast<uint32_t>(rate));
    // Bytes per second, and below it bytes per frame; 16-bit stereo has 4 bytes per frame.
    Put32(fmt, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(fmt, static_cast<uint16_t>(channels * bits / 8));
    Put16(fmt, static_cast<uint16_t>(bits));
    std::string data;
    for (int16_t v : samples)
        Put16(data, static_cast<uint16_t>(v));
    // The body begins with the "WAVE" tag because the RIFF size written at the end counts that
    // tag, but not the 8 bytes of "RIFF" and the size itself.
    std::string body = "WAVEfmt ";
    Put32(body, static_cast<uint32_t>(fmt.size()));
    body += fmt + extra + "data";
    Put32(body, static_cast<uint32_t>(data.size()));
    body += data;
    std::string file = "RIFF";
    Put32(file, static_cast<uint32_t>(body.size()));
    return file + body;
}

// Returns null when the bytes are refused, so tests check the pointer before they read the clip.
std::shared_ptr<AudioClip> Parse(const std::string& bytes)
{
    std::vector<uint8_t> b(bytes.begin(), bytes.end());
    return AudioClip::FromWav(b, "x");
}

class AudioClipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Log::SetEcho(false);
        Log::Clear();
    }
    // The assets path and the log echo are shared by the whole process, and a test may have
    // pointed the path at its own temporary folder.
    void TearDown() override
    {
        Resources::SetAssetsPath("");
        Log::SetEcho(true);
    }
};
} // namespace

TEST_F(AudioClipTest, ReadsMonoAndStereoPcmSkippingOtherChunks)
{
    std::string odd = "LIST";
    // The size says 3 although 4 bytes follow. A reader that ignores the padding byte would look
    // for the data chunk one byte too early.
    Put32(odd, 3);
    odd += "abc";
    odd += '\0'; // chunks are padded to even sizes
    auto mono = Parse(Wav(1, 22050, 16, {1, -2, 32767, -32768}, odd));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->channels, 1);
    EXPECT_EQ(mono->frequency, 22050);
    EXPECT_EQ(mono->data, (std::vector<int16_t>{1, -2, 32767, -32768}));
    EXPECT_EQ(mono->samples(), 4);

    auto stereo = Parse(Wav(2, 48000, 16, {10, 20, 30, 40, 50, 60}));
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->samples(), 3);
    EXPECT_FLOAT_EQ(stereo->length(), 3.0f / 48000);

    // A data chunk that claims more than the file holds keeps what is there (whole frames).
    std::string cut = Wav(2, 48000, 16, {1, 2, 3, 4});
    // Of the 8 data bytes 5 remain: one whole stereo frame of 4 bytes, and one stray byte that is
    // dropped.
    cut.resize(cut.size() - 3);
    auto partial = Parse(cut);
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->data, (std::vector<int16_t>{1, 2}));
}

TEST_F(AudioClipTest, RefusesWhatItCannotPlayWithALogLine)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* logged;
    };
    // In the last row, 36 bytes are the RIFF header (12) and the fmt chunk (8 + 16), so the file
    // stops right before "data".
    const Case cases[] = {
        {"not RIFF", "hello world, not a sound", "is not a WAV file"},
        {"too short", "RIFF", "is not a WAV file"},
        {"8-bit", Wav(1, 8000, 8, {}), "8 bits"},
        {"float format", Wav(1, 48000, 16, {1}, "", 3), "format 3"},
        {"six channels", Wav(6, 48000, 16, {1, 2, 3, 4, 5, 6}), "6 channels"},
        {"zero rate", Wav(1, 0, 16, {1}), "0 Hz"},
        {"no data", Wav(1, 48000, 16, {}).substr(0, 36), "no data chunk"},
    };
    for (const Case& k : cases)
    {
        // Cleared per case so that a message left by an earlier row cannot satisfy the check.
        Log::Clear();
        EXPECT_FALSE(Parse(k.bytes)) << k.what;
        EXPECT_TRUE(Log::Contains(k.logged)) << k.what;
    }
}

TEST_F(AudioClipTest, LoadsSoundsByResourcePathAndMakesClipsFromSamples)
{
    TempDir assets;
    assets.Write("Sound/tap.wav", Wav(1, 44100, 16, {5, 6, 7}));
    Resources::SetAssetsPath(assets.Path().string());
    auto tap = AudioClip::Load("Sound/tap");
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap->name, "tap");
    EXPECT_EQ(tap->samples(), 3);
    EXPECT_FALSE(AudioClip::Load("Sound/missing"));
    EXPECT_FALSE(AudioClip::Load("../outside"));

    // Samples are scaled by 32768 and clamped: 0.5 becomes 16384, 2.0 stops at 32767 and -7.0 at
    // -32768.
    std::vector<float> samples{0.0f, 0.5f, -1.0f, 2.0f, -7.0f};
    auto made = AudioClip::Create("beep", samples, 1, 48000);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->data, (std::vector<int16_t>{0, 16384, -32768, 32767, -32768}));
    // Five samples do not divide into frames of three channels.
    EXPECT_FALSE(AudioClip::Create("bad", samples, 3, 48000));
    EXPECT_FALSE(AudioClip::Create("bad", samples, 1, 0));
}
