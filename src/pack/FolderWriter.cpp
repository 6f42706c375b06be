#include "pack/FolderWriter.h"

#include "data/ScriptFile.h"
#include "data/Scrambler.h"
#include "pack/TestReferences.h"

#include <fmt/format.h>

#include <fstream>
#include <random>
#include <system_error>

namespace kv::pack {

namespace fs = std::filesystem;

namespace {

base::Status writeWhole(const fs::path& path, std::string_view bytes)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out)
        return base::Status::failure(fmt::format("cannot write {}", path.string()));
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
    if (!folder.parent_path().empty()) {
        fs::create_directories(folder.parent_path(), ec);
        if (ec)
            return base::Status::failure(fmt::format("cannot create {}: {}", folder.parent_path().string(), ec.message()));
    }

    fs::path staging = besideName(folder, "kvpack-new");
    fs::create_directory(staging, ec);
    if (ec)
        return base::Status::failure(fmt::format("cannot create {}: {}", staging.string(), ec.message()));
    auto fail = [&](base::Status status) {
        std::error_code ignored;
        fs::remove_all(staging, ignored);
        return status;
    };

    std::string questions;
    questions.reserve(test.questions.size() * data::QuestionRecord::kSize);
    for (const data::QuestionRecord& q : test.questions)
        questions += q.bytes();
    std::string testName = test.header.text(data::HeaderField::TestName, scrambler);
    struct Output {
        std::string name;
        std::string_view bytes;
    };
    std::string script = data::ScriptFile::encodeTagged(test.script, testName);
    std::vector<Output> outputs { { "Test.dat", test.header.bytes() }, { "kvqd.dat", questions }, { data::kScriptFileName, script } };
    for (const PackedFile& file : test.files)
        outputs.push_back({ file.name, file.bytes });
    for (const Output& output : outputs) {
        if (base::Status status = writeWhole(staging / output.name, output.bytes); !status)
            return fail(status);
    }

    if (!exists) {
        fs::rename(staging, folder, ec);
        if (ec)
            return fail(base::Status::failure(fmt::format("cannot rename {} to {}: {}", staging.string(), folder.string(), ec.message())));
        return {};
    }
    // Two renames: the old folder steps aside, the new one takes its place, the old one goes.
    fs::path old = besideName(folder, "kvpack-old");
    fs::rename(folder, old, ec);
    if (ec)
        return fail(base::Status::failure(fmt::format("cannot move {} aside: {}", folder.string(), ec.message())));
    fs::rename(staging, folder, ec);
    if (ec) {
        std::error_code ignored;
        fs::rename(old, folder, ignored);
        return fail(base::Status::failure(fmt::format("cannot rename {} to {}: {}", staging.string(), folder.string(), ec.message())));
    }
    fs::remove_all(old, ec);
    return {};
}

}
