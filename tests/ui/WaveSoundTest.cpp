#include "ui/WaveSound.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using kv::ui::WaveSound;

namespace {

std::string le32(std::uint32_t v) { return { char(v), char(v >> 8), char(v >> 16), char(v >> 24) }; }
std::string le16(std::uint16_t v) { return { char(v), char(v >> 8) }; }

std::string chunk(const std::string& id, const std::string& body, std::uint32_t size)
{
    return id + le32(size) + body;
}

std::string chunk(const std::string& id, const std::string& body)
{
    std::string bytes = chunk(id, body, static_cast<std::uint32_t>(body.size()));
    return body.size() % 2 ? bytes + '\0' : bytes;
}

std::string fmt(std::uint16_t format, int channels, int rate, int bits)
{
    const int frame = channels * bits / 8;
    return chunk("fmt ", le16(format) + le16(channels) + le32(rate) + le32(rate * frame) + le16(frame) + le16(bits));
}

std::string riff(const std::string& chunks)
{
    return "RIFF" + le32(4 + chunks.size()) + "WAVE" + chunks;
}

}

TEST(WaveSound, DecodesThePlayableSampleFormats)
{
    struct Case {
        std::uint16_t format;
        int bits;
        WaveSound::Sample sample;
    };
    const Case cases[] = {
        { 1, 8, WaveSound::Sample::UInt8 },
        { 1, 16, WaveSound::Sample::Int16 },
        { 1, 32, WaveSound::Sample::Int32 },
        { 3, 32, WaveSound::Sample::Float },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        const std::string samples(c.bits / 8 * 2 * 3, '\x11');
        // A chunk the decoder does not know, of odd length, comes before the samples.
        const auto sound = WaveSound::decode(riff(fmt(c.format, 2, 22050, c.bits) + chunk("LIST", "abc") + chunk("data", samples)));
        ASSERT_TRUE(sound);
        EXPECT_EQ(sound->sample(), c.sample);
        EXPECT_EQ(sound->channels(), 2);
        EXPECT_EQ(sound->sampleRate(), 22050);
        EXPECT_EQ(sound->data(), samples);
    }
}

TEST(WaveSound, ExtensibleHeadersNameTheirFormatInTheSubFormat)
{
    const std::string body = le16(0xFFFE) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16) + le16(22) + le16(16)
        + le32(4) + le16(1) + std::string(14, '\0');
    const auto sound = WaveSound::decode(riff(chunk("fmt ", body) + chunk("data", "abcd")));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->sample(), WaveSound::Sample::Int16);
    EXPECT_EQ(sound->data(), "abcd");
}

TEST(WaveSound, ADataChunkCutShortKeepsItsWholeFrames)
{
    // Stereo 16-bit frames are 4 bytes: 7 bytes present of the 400 announced keep one frame.
    const auto sound = WaveSound::decode(riff(fmt(1, 2, 8000, 16) + chunk("data", "abcdefg", 400)));
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->data(), "abcd");
}

TEST(WaveSound, FilesThatCannotBePlayedDecodeToNothing)
{
    const std::string good = fmt(1, 1, 8000, 16);
    const std::string cases[] = {
        "",
        "RIFF",
        "not a wave file at all",
        "RIFF" + le32(100) + "AVI " + good + chunk("data", "ab"),
        riff(chunk("data", "abcd") + good),              // samples before their format
        riff(good),                                      // no samples
        riff(good + chunk("data", "")),                  // an empty data chunk
        riff(good + chunk("data", "a")),                 // less than one frame
        riff(fmt(2, 1, 8000, 4) + chunk("data", "ab")),  // compressed
        riff(fmt(1, 1, 8000, 24) + chunk("data", "abc")),
        riff(fmt(1, 0, 8000, 16) + chunk("data", "ab")),
        riff(fmt(1, 1, 0, 16) + chunk("data", "ab")),
        riff(chunk("fmt ", "short") + chunk("data", "ab")),
        riff(chunk("fmt ", std::string(16, '\0'), 0xFFFFFFF0u)),
        riff(chunk("JUNK", "", 0xFFFFFFFFu)),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes));
        EXPECT_FALSE(WaveSound::decode(bytes));
    }
}
