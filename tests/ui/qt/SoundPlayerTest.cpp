#include "QtTestSupport.h"
#include "TempFolder.h"

#include "base/File.h"
#include "ui/qt/SoundPlayer.h"

#include <QTest>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// A short PCM wave file: 16-bit mono at 8 kHz, `samples` samples of a square wave.
std::string waveBytes(int samples)
{
    auto le32 = [](std::uint32_t v) { return std::string { char(v), char(v >> 8), char(v >> 16), char(v >> 24) }; };
    auto le16 = [](std::uint16_t v) { return std::string { char(v), char(v >> 8) }; };
    std::string data;
    for (int i = 0; i < samples; ++i)
        data += le16((i / 20) % 2 ? 8000 : static_cast<std::uint16_t>(-8000));
    return "RIFF" + le32(36 + data.size()) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000)
        + le16(2) + le16(16) + "data" + le32(data.size()) + data;
}

}

TEST(SoundPlayer, MissingFilesAreSilentAndANewSoundWaitsForThePlayingOne)
{
    qtBackend();
    TempFolder folder;
    kv::ui::qt::SoundPlayer player;
    EXPECT_FALSE(player.play(folder.folder() + "missing.wav"));
    EXPECT_FALSE(player.isBusy());
    EXPECT_FALSE(player.play(folder.folder()));
    ASSERT_TRUE(kv::base::writeFileAtomic(folder.folder() + "noise.wav", "RIFF....WAVEnot a sound").ok());
    EXPECT_FALSE(player.play(folder.folder() + "noise.wav"));
    EXPECT_FALSE(player.isBusy());

    ASSERT_TRUE(kv::base::writeFileAtomic(folder.folder() + "msg.wav", waveBytes(8000)).ok());
    // Whether it is heard depends on the machine's sound device; a second
    // sound asked for while the first is under way is skipped either way.
    if (player.play(folder.folder() + "MSG.WAV")) {
        EXPECT_TRUE(player.isBusy());
        EXPECT_FALSE(player.play(folder.folder() + "msg.wav"));
        // One second of sound: once it has run out the next one plays.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !player.isBusy(); }, 30000));
        EXPECT_TRUE(player.play(folder.folder() + "msg.wav"));
    }
}
