#include "pack/FolderWriter.h"

#include "base/File.h"
#include "data/ScriptFile.h"
#include "data/Scrambler.h"
#include "pack/TestReferences.h"

#include <fmt/format.h>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <system_error>

namespace kv::pack {

namespace fs = std::filesystem;

namespace {

// Writes the file from its pieces, one after the other (a bank is written
// record after record, never put together in memory first).
base::Status writeWhole(const fs::path& path, const std::vector<std::string_view>& pieces)
{
    std::error_code ec;
    if (!fs::is_directory(path.parent_path(), ec)) {
        if (base::Status allowed = base::beginFileChange(path.parent_path().string()); !allowed)
            return allowed;
        fs::create_directories(path.parent_path(), ec);
    }
    if (base::Status allowed = base::beginFileChange(path.string()); !allowed)
        return allowed;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (std::string_view bytes : pieces)
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out)
        return base::Status::failure(fmt::format("cannot write {}", path.string()));
    return {};
}

// Renames, moves and removals of whole folders, each counted as one change.
base::Status moveFolder(const fs::path& from, const fs::path& to)
{
    if (base::Status allowed = base::beginFileChange(to.string()); !allowed)
        return allowed;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec)
        return base::Status::failure(fmt::format("cannot rename {} to {}: {}", from.string(), to.string(), ec.message()));
    return {};
}

base::Status removeFolder(const fs::path& folder)
{
    if (base::Status allowed = base::beginFileChange(folder.string()); !allowed)
        return allowed;
    std::error_code ec;
    fs::remove_all(folder, ec);
    return {};
}

// Swaps two folders in one step where the file system can (the new test
// takes the old one's place and the old one stands under the new one's
// name); false where it cannot, and then nothing was changed.
bool exchangeFolders(const fs::path& a, const fs::path& b)
{
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

// What an interrupted write leaves beside `folder`: the new folder being
// written, or the old one moved aside. When the folder itself is missing
// (a stop between the two renames of a file system that cannot swap), the
// old one is put back; everything else left over goes.
base::Status clearLeftovers(const fs::path& folder)
{
    std::error_code ec;
    const fs::path parent = folder.parent_path().empty() ? fs::path(".") : folder.parent_path();
    const std::string name = folder.filename().string();
    std::vector<fs::path> news, olds;
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.starts_with(name + ".kvpack-new-"))
            news.push_back(it->path());
        else if (entry.starts_with(name + ".kvpack-old-"))
            olds.push_back(it->path());
    }
    if (!fs::exists(fs::symlink_status(folder, ec)) && olds.size() == 1) {
        if (base::Status back = moveFolder(olds.front(), folder); !back)
            return back;
        olds.clear();
    }
    for (const auto& list : { news, olds })
        for (const fs::path& leftover : list)
            if (base::Status removed = removeFolder(leftover); !removed)
                return removed;
    return {};
}

// A name beside `folder` that is not taken yet.
fs::path besideName(const fs::path& folder, std::string_view purpose)
{
    std::random_device device;
    for (;;) {
        fs::path candidate = folder;
        candidate += fmt::format(".{}-{:08x}", purpose, device());
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(candidate, ec)))
            return candidate;
    }
}

bool mayReplace(const fs::path& folder)
{
    std::error_code ec;
    if (fs::is_empty(folder, ec))
        return true;
    return fs::is_regular_file(TestReferences::resolve(folder, "Test.dat"), ec);
}

}

base::Status FolderWriter::write(const PackedTest& test, const fs::path& target, const data::Scrambler& scrambler)
{
    fs::path folder = target;
    if (folder.filename().empty())
        folder = folder.parent_path();  // "OUT/" names the folder OUT
    std::error_code ec;
    bool exists = fs::exists(fs::symlink_status(folder, ec));
    if (exists && !fs::is_directory(folder, ec))
        return base::Status::failure(fmt::format("{} exists and is not a folder", folder.string()));
    if (exists && !mayReplace(folder))
        return base::Status::failure(
            fmt::format("{} exists and is not a test folder; kvpack replaces only test folders and empty folders", folder.string()));
    if (!folder.parent_path().empty() && !fs::is_directory(folder.parent_path(), ec)) {
        if (base::Status allowed = base::beginFileChange(folder.parent_path().string()); !allowed)
            return allowed;
        fs::create_directories(folder.parent_path(), ec);
        if (ec)
            return base::Status::failure(fmt::format("cannot create {}: {}", folder.parent_path().string(), ec.message()));
    }
    if (base::Status cleared = clearLeftovers(folder); !cleared)
        return cleared;
    exists = fs::exists(fs::symlink_status(folder, ec));

    fs::path staging = besideName(folder, "kvpack-new");
    if (base::Status allowed = base::beginFileChange(staging.string()); !allowed)
        return allowed;
    fs::create_directory(staging, ec);
    if (ec)
        return base::Status::failure(fmt::format("cannot create {}: {}", staging.string(), ec.message()));
    auto fail = [&](base::Status status) {
        (void)removeFolder(staging);
        return status;
    };

    std::vector<std::string_view> questions;
    questions.reserve(test.questions.size());
    for (const data::QuestionRecord& q : test.questions)
        questions.emplace_back(q.bytes());
    std::string testName = test.header.text(data::HeaderField::TestName, scrambler);
    struct Output {
        std::string name;
        std::vector<std::string_view> pieces;
    };
    std::string script = data::ScriptFile::encodeTagged(test.script, testName);
    std::vector<Output> outputs { { "Test.dat", { test.header.bytes() } }, { "kvqd.dat", std::move(questions) },
        { data::kScriptFileName, { script } } };
    for (const PackedFile& file : test.files)
        outputs.push_back({ file.name, { file.bytes } });
    for (const Output& output : outputs) {
        if (base::Status status = writeWhole(staging / output.name, output.pieces); !status)
            return fail(status);
    }

    if (!exists) {
        if (base::Status placed = moveFolder(staging, folder); !placed)
            return fail(placed);
        return {};
    }
    // Where the file system swaps folders in one step the test folder is at
    // every moment the old one or the new one; the old one then goes.
    if (base::Status allowed = base::beginFileChange(folder.string()); !allowed)
        return allowed;
    if (exchangeFolders(staging, folder))
        return removeFolder(staging);
    // Elsewhere two renames: the old folder steps aside, the new one takes its
    // place, the old one goes. A stop between them is put right by the next write.
    fs::path old = besideName(folder, "kvpack-old");
    if (base::Status aside = moveFolder(folder, old); !aside)
        return fail(aside);
    if (base::Status placed = moveFolder(staging, folder); !placed) {
        (void)moveFolder(old, folder);
        return fail(placed);
    }
    return removeFolder(old);
}

}
