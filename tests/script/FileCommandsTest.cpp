#include "TempFolder.h"

#include "base/File.h"
#include "script/FileCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

using kv::script::FileCommands;

namespace {

class FolderHost : public kv::script::ScriptHost {
public:
    explicit FolderHost(std::string folder) : m_folder(std::move(folder)) { }
    std::string testFolder() override { return m_folder; }
    void ShowMessageBox(const std::string& message, const std::string& title) override
    {
        shown.push_back(title + "|" + message);
    }
    std::vector<std::string> shown;

private:
    std::string m_folder;
};

// Expansion as the script would do it for one name.
std::string expand(std::string_view text)
{
    std::string out(text);
    for (std::size_t at = out.find("$WHO"); at != std::string::npos; at = out.find("$WHO"))
        out.replace(at, 4, "Ann");
    return out;
}

// A statement line given to the command that takes it.
void run(FileCommands& files, const std::string& line)
{
    if (line.starts_with("save"))
        files.Save(line);
    else if (line.starts_with("vsave"))
        files.VSave(line);
    else
        files.runFileStatement(line);
}

std::string contentOf(const std::string& path)
{
    auto text = kv::base::readFile(path);
    return text ? text.value() : std::string("<missing>");
}

}

TEST(FileCommands, StatementsWriteReadAndDeleteInTheTestFolder)
{
    TempFolder folder;
    const std::string dir = folder.folder();
    ASSERT_TRUE(kv::base::writeFileAtomic(dir + "kept.txt", "old").ok());
    ASSERT_TRUE(kv::base::writeFileAtomic(dir + "full.txt", "some text").ok());
    ASSERT_TRUE(kv::base::writeFileAtomic(dir + "gone.txt", "x").ok());
    ASSERT_TRUE(kv::base::writeFileAtomic(dir + "source.txt", "Hello $WHO\nline 2").ok());
    FolderHost host(dir);
    FileCommands files(host, expand);

    struct Case {
        const char* line;
        const char* file;
        const char* content;
    };
    const Case cases[] = {
        { "file.makefile kept.txt", "kept.txt", "old" },
        { "FILE.MAKEFILE new.txt", "new.txt", "" },
        { "file.clearfile full.txt", "full.txt", "" },
        { "file.deletefile gone.txt", "gone.txt", "<missing>" },
        { "file.deletefile never-there.txt", "never-there.txt", "<missing>" },
        { "file.appendfile log.txt, one $WHO", "log.txt", "one Ann\r\n" },
        { "file.appendfile log.txt, two $WHO, noparse", "log.txt", "one Ann\r\ntwo $WHO\r\n" },
        // Only "noparse" in lower case keeps the text as it stands here.
        { "file.appendfile log.txt, three $WHO, NOPARSE", "log.txt", "one Ann\r\ntwo $WHO\r\nthree Ann\r\n" },
        { "file.copyfile source.txt, copy.txt", "copy.txt", "Hello Ann\r\nline 2\r\n\r\n" },
        { "file.copyfile source.txt, raw.txt, NoParse", "raw.txt", "Hello $WHO\r\nline 2\r\n\r\n" },
        { "save source.txt, saved.txt", "saved.txt", "Hello Ann\r\nline 2\r\n\r\n" },
        { "vsave Score of $WHO: 80 , v.txt", "v.txt", "Score of Ann: 80\r\n" },
    };
    for (const Case& c : cases) {
        run(files, c.line);
        EXPECT_EQ(contentOf(dir + c.file), c.content) << c.line;
    }
    EXPECT_TRUE(host.shown.empty()) << host.shown.front();

    // "save" with an absolute target writes there; its source stays in the test folder.
    TempFolder elsewhere;
    files.Save("save source.txt, " + elsewhere.folder() + "out.txt");
    EXPECT_EQ(contentOf(elsewhere.folder() + "out.txt"), "Hello Ann\r\nline 2\r\n\r\n");
    files.Save("save " + dir + "source.txt, twice.txt");
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].rfind("File Error|Unable to save file: \r\n\r\n" + dir, 0), 0u) << host.shown[0];

    // "file.makedir" takes its path as given: a bare name lands in the working folder.
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(elsewhere.path());
    files.runFileStatement("file.makedir results");
    std::filesystem::current_path(before);
    EXPECT_TRUE(std::filesystem::is_directory(elsewhere.folder() + "results"));
    EXPECT_FALSE(std::filesystem::exists(dir + "results"));
}

TEST(FileCommands, FailuresSayWhichFileAndLeaveTheOldContentWhole)
{
    TempFolder folder;
    const std::string dir = folder.folder();
    ASSERT_TRUE(kv::base::createFolder(dir + "sub").ok());
    ASSERT_TRUE(kv::base::createFolder(dir + "locked").ok());
    ASSERT_TRUE(kv::base::writeFileAtomic(dir + "locked/keep.txt", "precious").ok());
    ::chmod((dir + "locked").c_str(), 0555);
    const bool canLock = ::geteuid() != 0;  // root writes anywhere
    FolderHost host(dir);
    FileCommands files(host, expand);

    struct Case {
        const char* line;
        const char* message;
        const char* path;  // below the test folder
        bool needsLock;
    };
    const Case cases[] = {
        { "file.makefile nowhere/a.txt", "Unable to create file: ", "nowhere/a.txt", false },
        { "file.clearfile sub", "Unable to create file: ", "sub", false },
        { "file.deletefile sub", "Unable to delete file: ", "sub", false },
        { "file.appendfile nowhere/log.txt, x", "Unable to Append to file: ", "nowhere/log.txt", false },
        { "file.copyfile missing.txt, b.txt", "Unable to save file: ", "missing.txt", false },
        { "save missing.txt, b.txt", "Unable to save file: ", "missing.txt", false },
        { "vsave text, nowhere/b.txt", "Unable to save file: ", "nowhere/b.txt", false },
        { "vsave new text, locked/keep.txt", "Unable to save file: ", "locked/keep.txt", true },
        { "file.appendfile locked/keep.txt, more", "Unable to Append to file: ", "locked/keep.txt", true },
        { "file.clearfile locked/keep.txt", "Unable to create file: ", "locked/keep.txt", true },
    };
    for (const Case& c : cases) {
        if (c.needsLock && !canLock)
            continue;
        host.shown.clear();
        run(files, c.line);
        ASSERT_EQ(host.shown.size(), 1u) << c.line;
        EXPECT_EQ(host.shown[0], std::string("File Error|") + c.message + "\r\n\r\n" + dir + c.path) << c.line;
    }
    ::chmod((dir + "locked").c_str(), 0755);
    EXPECT_EQ(contentOf(dir + "locked/keep.txt"), "precious");
    EXPECT_FALSE(std::filesystem::exists(dir + "b.txt"));
    // Nothing half-written is left beside the files.
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir + "locked")) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

// The text every script reader takes (file statements, data source, session
// store, "load"): each line once, ended by CR LF whatever ended it on disk.
TEST(FileCommands, ReadTextEndsEveryLineWithCrLf)
{
    TempFolder folder;
    const struct {
        const char* bytes;
        const char* text;
    } cases[] = {
        { "", "" },
        { "one", "one\r\n" },
        { "one\ntwo\n", "one\r\ntwo\r\n" },
        { "one\r\ntwo", "one\r\ntwo\r\n" },
        { "one\r\n\ntwo\r", "one\r\n\r\ntwo\r\n" },
        { "\n", "\r\n" },
    };
    const std::string path = folder.folder() + "lines.txt";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        ASSERT_TRUE(kv::base::writeFileAtomic(path, c.bytes).ok());
        EXPECT_EQ(FileCommands::readText(path), std::optional<std::string>(c.text));
    }
    EXPECT_EQ(FileCommands::readText(folder.folder() + "missing.txt"), std::nullopt);
    EXPECT_EQ(FileCommands::readText(folder.folder()), std::nullopt);  // a folder is no text
}
