#include "pack/FolderImage.h"

#include "data/TestOptions.h"

#include "base/Vb.h"
#include "data/ScriptFile.h"
#include "pack/TestReferences.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace kv::pack {

namespace fs = std::filesystem;

namespace {

std::optional<std::string> readWhole(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return std::nullopt;
    // Read in one go into a buffer of the file's size: a bank runs to
    // hundreds of megabytes, and a growing stream buffer would copy it over and over.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    std::string content(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(content.data(), size))
        return std::nullopt;
    return content;
}

// The whole question records of kvqd.dat, read a few hundred at a time
// straight into the records, so the bank is not held a second time.
void readQuestions(const fs::path& path, FolderImage& image, bool records)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return;
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return;
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0))
        return;
    image.hasQuestionFile = true;
    image.questionFileSize = static_cast<std::size_t>(size);
    if (!records) {
        image.questionsLeftOnDisk = true;
        return;
    }
    const std::size_t record = data::QuestionRecord::kSize;
    std::size_t whole = static_cast<std::size_t>(size) / record;
    image.questions.reserve(whole);
    std::string piece;
    while (whole > 0) {
        const std::size_t count = std::min<std::size_t>(whole, 256);
        piece.resize(count * record);
        if (!in.read(piece.data(), static_cast<std::streamsize>(piece.size())))
            break;
        for (std::size_t at = 0; at < piece.size(); at += record) {
            data::QuestionRecord q;
            (void)q.setBytes(std::string_view(piece).substr(at, record));
            image.questions.push_back(std::move(q));
        }
        whole -= count;
    }
}

}

bool FolderImage::isWorkingFile(const std::string& name)
{
    static const char* const kNames[] = { "Test.dat", "kvqd.dat", "SCR_", "OrigQ.dat", "ToUse.dat", "Working.dat",
        "RS.tmp", "temp1", "temp2", "student.dat", "Session.lck", "Session.jnl", "Session2.jnl", "Session.jnl.bad", "Session2.jnl.bad", "TestOptions.ini" };
    for (const char* n : kNames) {
        if (base::equalsNoCase(name, n))
            return true;
    }
    return base::startsWithNoCase(name, "_tmp_unenc_scr_");
}

FolderImage FolderImage::load(const fs::path& folder, bool records)
{
    FolderImage image;
    image.folder = folder;

    if (std::optional<std::string> bytes = readWhole(TestReferences::resolve(folder, "Test.dat"))) {
        image.hasHeaderFile = true;
        image.headerFileSize = bytes->size();
        if (bytes->size() >= data::TestHeader::kSize) {
            data::TestHeader header;
            (void)header.setBytes(std::string_view(*bytes).substr(0, data::TestHeader::kSize));
            image.header = std::move(header);
        }
    }
    readQuestions(TestReferences::resolve(folder, "kvqd.dat"), image, records);
    image.storedScript = readWhole(TestReferences::resolve(folder, data::kScriptFileName));
    std::error_code ec;
    fs::path bank = TestReferences::resolve(folder, "OrigQ.dat");
    if (fs::is_regular_file(bank, ec)) {
        std::uint64_t size = fs::file_size(bank, ec);
        image.bankRecordsInSession = size / data::QuestionRecord::kSize;
        image.bankLeftoverBytes = size % data::QuestionRecord::kSize;
    }
    if (std::optional<std::string> options = readWhole(TestReferences::resolve(folder, data::kTestOptionsFileName)))
        image.options = data::TestOptions::parse(*options);
    // The client replaces and renames these files: a folder of one of their names stops every session.
    for (const char* name : { "Test.dat", "kvqd.dat", "OrigQ.dat", "ToUse.dat", "Working.dat" }) {
        fs::path entry = TestReferences::resolve(folder, name);
        if (fs::exists(fs::symlink_status(entry, ec)) && !fs::is_regular_file(entry, ec))
            image.workingNamesNotFiles.push_back(entry.filename().string());
    }

    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code fileError;
        if (!it->is_regular_file(fileError))
            continue;
        std::string name = fs::relative(it->path(), folder, fileError).generic_string();
        if (fileError || (name.find('/') == std::string::npos && isWorkingFile(name)))
            continue;
        image.otherFiles.push_back(name);
    }
    std::sort(image.otherFiles.begin(), image.otherFiles.end());
    return image;
}

}
