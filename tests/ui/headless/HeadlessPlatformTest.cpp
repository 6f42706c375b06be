#include "TempFolder.h"

#include "base/File.h"
#include "ui/headless/HeadlessBackend.h"
#include "ui/headless/HeadlessPlatform.h"

#include <gtest/gtest.h>

using namespace kv::ui;

TEST(HeadlessPlatform, SoundsPlayWhenTheFileExistsAndSkipWhileOnePlays)
{
    TempFolder folder;
    std::string msg = (folder.folder() + "msg.wav");
    std::string cor = (folder.folder() + "cor.wav");
    ASSERT_TRUE(kv::base::writeFileAtomic(msg, "RIFF").ok());
    ASSERT_TRUE(kv::base::writeFileAtomic(cor, "RIFF").ok());
    headless::HeadlessBackend backend;
    auto& platform = backend.headlessPlatform();
    platform.playSound((folder.folder() + "missing.wav"));
    platform.playSound(msg);
    EXPECT_EQ(platform.playedSounds(), (std::vector<std::string> { msg }));

    platform.setSoundsEndAtOnce(false);
    platform.playSound(cor);
    platform.playSound(msg);  // skipped: cor.wav still plays
    platform.finishSound();
    platform.playSound(msg);
    EXPECT_EQ(platform.playedSounds(), (std::vector<std::string> { msg, cor, msg }));
    EXPECT_EQ(platform.requestedSounds().size(), 5u);
}

TEST(HeadlessPlatform, PrintingRecordsPagesOfTextAndLines)
{
    headless::HeadlessBackend backend;
    auto& platform = backend.headlessPlatform();
    auto job = platform.startPrintJob("Score report");
    ASSERT_TRUE(job.ok());
    PrintJob& printer = **job;
    printer.setFont(Font { "Arial", 10, false, false, false, false });
    printer.print("Page one");
    printer.line(0, 500, 1000, 500, colors::Black);
    printer.newPage();
    EXPECT_EQ(printer.pageNumber(), 2);
    printer.print("Page two");
    ASSERT_TRUE(printer.endDoc().ok());
    EXPECT_FALSE(printer.endDoc().ok());

    ASSERT_EQ(platform.printedDocuments().size(), 1u);
    const auto& document = platform.printedDocuments()[0];
    EXPECT_EQ(document.title, "Score report");
    EXPECT_TRUE(document.ended);
    ASSERT_EQ(document.pages.size(), 2u);
    EXPECT_EQ(document.pages[0].allText(), "Page one");
    EXPECT_EQ(document.pages[0].items().size(), 2u);
    EXPECT_EQ(document.pages[1].allText(), "Page two");

    platform.setPrinterName("");
    EXPECT_FALSE(platform.startPrintJob("x").ok());
}

TEST(HeadlessPlatform, PicturesGiveTheirOwnSize)
{
    TempFolder folder;
    // A GIF header of 40 x 30 pixels and a BMP of 7 x 5.
    std::string gif = std::string("GIF89a") + std::string("\x28\x00\x1e\x00", 4) + std::string(20, '\0');
    std::string bmp = std::string("BM") + std::string(16, '\0') + std::string("\x07\x00\x00\x00\x05\x00\x00\x00", 8) + std::string(30, '\0');
    ASSERT_TRUE(kv::base::writeFileAtomic((folder.folder() + "logo.gif"), gif).ok());
    ASSERT_TRUE(kv::base::writeFileAtomic((folder.folder() + "tile.bmp"), bmp).ok());
    ASSERT_TRUE(kv::base::writeFileAtomic((folder.folder() + "notes.txt"), "hello").ok());
    headless::HeadlessBackend backend;
    auto logo = backend.loadPicture((folder.folder() + "LOGO.GIF"));
    ASSERT_TRUE(logo.ok()) << logo.message();
    EXPECT_EQ(logo->widthPixels(), 40);
    EXPECT_EQ(logo->heightTwips(), 450);
    auto tile = backend.loadPicture((folder.folder() + "tile.bmp"));
    ASSERT_TRUE(tile.ok());
    EXPECT_EQ(tile->widthPixels(), 7);
    EXPECT_EQ(backend.loadPicture((folder.folder() + "notes.txt")).error().code, 481);
    EXPECT_EQ(backend.loadPicture((folder.folder() + "none.gif")).error().code, 53);
}
