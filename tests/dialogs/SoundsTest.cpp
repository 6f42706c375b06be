#include "TempFolder.h"

#include "base/File.h"
#include "dialogs/Sounds.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/HeadlessPlatform.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>

using namespace kv;

// The client's sounds are looked up in the test folder once, without regard
// to case; the platform is handed the file found (or the name as written
// when there is none) and plays it without looking it up again.
TEST(Sounds, PlayTheFileFoundInTheTestFolderAndAskForAMissingOneAsWritten)
{
    TempFolder folder;
    const std::string onDisk = folder.folder() + "COR.wav";
    ASSERT_TRUE(base::writeFileAtomic(onDisk, "RIFF").ok());
    ui::headless::HeadlessBackend backend;
    ui::headless::HeadlessPlatform& platform = backend.headlessPlatform();
    const std::string testFolder = folder.folder();
    dialogs::Sounds sounds(platform, testFolder);

    sounds.correct();  // "cor.wav": the file on disk is "COR.wav"
    sounds.next();     // "nex.wav": none
    EXPECT_EQ(platform.playedSounds(), (std::vector<std::string> { onDisk }));
    EXPECT_EQ(platform.requestedSounds(), (std::vector<std::string> { onDisk, folder.folder() + "nex.wav" }));

    // A folder left alone for a while: the missing sound is ruled out by a
    // look at the folder, and asked for as before.
    std::filesystem::last_write_time(folder.path(),
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    sounds.next();
    sounds.next();
    EXPECT_EQ(platform.playedSounds().size(), 1u);
    EXPECT_EQ(platform.requestedSounds().back(), folder.folder() + "nex.wav");
    EXPECT_EQ(platform.requestedSounds().size(), 4u);

    // A sound added to the folder later is found by the next lookup.
    ASSERT_TRUE(base::writeFileAtomic(folder.folder() + "nex.wav", "RIFF").ok());
    sounds.next();
    EXPECT_EQ(platform.playedSounds().back(), folder.folder() + "nex.wav");
}
