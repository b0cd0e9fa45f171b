/*
 * Checks the WAV writer by reading its output back byte by byte, and clips whose samples come from
 * a render function instead of a ready array. Output goes to a scratch directory, and failures are
 * observed through a captured, quiet log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "helpers/ScratchDir.h"
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"

namespace skew::test {
namespace {

// Assembles a little-endian number starting from its highest byte: 22050 is stored as 22 56 00 00
// in hex, and the loop builds 0x56, then 0x5622. The caller must keep at + size within the bytes.
uint32_t Read(const std::vector<unsigned char>& bytes, size_t at, int size) {
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
    return value;
}

TEST(WavFileTest, WritesSixteenBitPcmOfTheClip) {
    ScratchDir dir;
    const AudioClip stereo("stereo", std::vector<int16_t>{0, 1000, -1000, 32767, -32767, 7}, 22050, 2);
    ASSERT_TRUE(WriteWav((dir / "stereo.wav").string(), stereo));
    std::ifstream file(dir / "stereo.wav", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file), {}};
    ASSERT_EQ(bytes.size(), 44u + 12u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out the first 8 bytes of the file: 56 - 8 = 48.
    EXPECT_EQ(Read(bytes, 4, 4), 36u + 12u);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(Read(bytes, 20, 2), 1u);      // PCM
    EXPECT_EQ(Read(bytes, 22, 2), 2u);      // channels
    EXPECT_EQ(Read(bytes, 24, 4), 22050u);  // rate
    EXPECT_EQ(Read(bytes, 28, 4), 22050u * 4);
    EXPECT_EQ(Read(bytes, 32, 2), 4u);
    EXPECT_EQ(Read(bytes, 34, 2), 16u);
    EXPECT_EQ(Read(bytes, 40, 4), 12u);
    // Samples take 2 bytes each, so offset 6 is sample 3 and offset 8 is sample 4; the cast brings
    // back the sign.
    EXPECT_EQ(static_cast<int16_t>(Read(bytes, 44 + 6, 2)), 32767);
    EXPECT_EQ(static_cast<int16_t>(Read(bytes, 44 + 8, 2)), -32767);
}

TEST(WavFileTest, DeferredClipIsSynthesisedForTheFileAndAnUnwritablePathFailsWithOneLine) {
    ScratchDir dir;
    const AudioClip deferred("ramp", 4, 8000, 1, [] { return std::vector<float>{0, 0.5f, 1, 0.25f}; });
    ASSERT_TRUE(WriteWav((dir / "ramp.wav").string(), deferred));
    EXPECT_EQ(std::filesystem::file_size(dir / "ramp.wav"), 44u + 8u);

    LogCapture log;
    log.SetQuiet(true);
    // Here plain is an ordinary file, so a path that treats it as a directory cannot be opened.
    EXPECT_FALSE(WriteWav((dir.WriteFile("plain", "x") / "inside.wav").string(), deferred));
    EXPECT_EQ(log.Lines().size(), 1u);
}

TEST(DeferredClipTest, RenderOfTheWrongSizeKeepsTheDeclaredLength) {
    LogCapture log;
    log.SetQuiet(true);
    const AudioClip shortRender("short", 6, 8000, 1, [] { return std::vector<float>{1, 1}; });
    EXPECT_EQ(shortRender.Samples(), (std::vector<int16_t>{32767, 32767, 0, 0, 0, 0}));
    EXPECT_TRUE(log.Contains("short"));
}

}  // namespace
}  // namespace skew::test
