#include "pack/PackageCommand.h"

#include "base/Cp1252.h"
#include "base/File.h"
#include "data/Scrambler.h"
#include "pack/FolderWriter.h"
#include "pack/ImportText.h"
#include "pack/SourceReader.h"
#include "pack/YamlTree.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>

namespace kv::pack {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNoticeWidth = 100;
constexpr std::size_t kTitleWidth = 50;
constexpr std::size_t kTestNameWidth = 50;
constexpr std::size_t kConfigRecord = 230;
constexpr std::size_t kTestListRecord = 650;

// The single pictures of the branding, by catalogue key and file suffix.
struct BrandingFile {
    const char* key;
    const char* suffix;
};
constexpr BrandingFile kBrandingFiles[] = {
    { "logo", "_logo.jpg" },
    { "hover_logo", "_hoverlogo.jpg" },
    { "about_logo", "_AboutLogo.jpg" },
    { "properties", "_cfg.txt" },
};
// The numbered pictures: catalogue key, file suffix before the number, how many.
struct BrandingList {
    const char* key;
    const char* prefix;
    std::size_t count;
};
constexpr BrandingList kBrandingLists[] = {
    { "icons", "_icon", 8 },
    { "link_pictures", "_imgLink", 6 },
};

struct CopiedFile {
    fs::path from;
    std::string to;  // relative to the package, "/" separators
    bool text { false };
};

struct PackageTest {
    PackedTest test;
    std::string name;  // Windows-1252
};

struct Package {
    std::string id { "k7pl" };
    std::string title;   // Windows-1252
    std::string notice;  // Windows-1252
    std::vector<CopiedFile> files;
    std::vector<PackageTest> tests;
};

class CatalogueReader {
public:
    CatalogueReader(const fs::path& path, const data::Scrambler& scrambler, const base::Clock& clock)
        : m_path(path)
        , m_folder(path.has_parent_path() ? path.parent_path() : fs::path("."))
        , m_scrambler(scrambler)
        , m_clock(clock)
    {
    }

    std::optional<Package> read(std::string_view text);
    const std::vector<std::string>& problems() const { return m_problems; }

private:
    void problem(const YamlNode& at, const std::string& what)
    {
        m_problems.push_back(fmt::format("{}:{}: {}", m_path.string(), at.Mark().line + 1, what));
    }
    std::optional<std::string> scalar(const YamlNode& node, const std::string& what)
    {
        if (!node.IsScalar()) {
            problem(node, what + " must be a text");
            return std::nullopt;
        }
        return node.Scalar();
    }
    // A text of at most `width` Windows-1252 characters.
    std::string fieldText(const YamlNode& node, const std::string& what, std::size_t width);
    // A file of the catalogue's folder, named plainly (no folder above it).
    std::optional<fs::path> sourceFile(const YamlNode& node, const std::string& what);
    void readPackage(const YamlNode& node, Package& package);
    void readBranding(const YamlNode& node, Package& package);
    void readSounds(const YamlNode& node, Package& package);
    void readTests(const YamlNode& node, Package& package);

    fs::path m_path;
    fs::path m_folder;
    const data::Scrambler& m_scrambler;
    const base::Clock& m_clock;
    std::vector<std::string> m_problems;
    std::vector<std::pair<YamlNode, std::string>> m_brandingKeys;
};

std::string CatalogueReader::fieldText(const YamlNode& node, const std::string& what, std::size_t width)
{
    auto text = scalar(node, what);
    if (!text)
        return {};
    bool lossless = true;
    std::string stored = base::utf8ToCp1252(*text, &lossless);
    if (!lossless)
        problem(node, what + " holds a character that Windows-1252 cannot hold");
    else if (stored.size() > width)
        problem(node, fmt::format("{} has {} characters; it holds at most {}", what, stored.size(), width));
    return stored;
}

std::optional<fs::path> CatalogueReader::sourceFile(const YamlNode& node, const std::string& what)
{
    auto name = scalar(node, what);
    if (!name)
        return std::nullopt;
    fs::path relative(*name);
    if (relative.is_absolute() || relative.empty()) {
        problem(node, fmt::format("{} \"{}\" must be a file name relative to the catalogue", what, *name));
        return std::nullopt;
    }
    for (const fs::path& part : relative)
        if (part == "..") {
            problem(node, fmt::format("{} \"{}\" may not leave the catalogue's folder", what, *name));
            return std::nullopt;
        }
    fs::path path = m_folder / relative;
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        problem(node, fmt::format("{} \"{}\" is not a file of {} (names are relative to the catalogue's folder)", what,
                                  *name, m_folder == "." ? std::string("the current folder") : m_folder.string()));
        return std::nullopt;
    }
    return path;
}

void CatalogueReader::readPackage(const YamlNode& node, Package& package)
{
    for (const auto& [key, value] : node) {
        const std::string& k = key.Scalar();
        if (k == "id") {
            auto id = scalar(value, "the package id");
            if (!id)
                continue;
            if (id->empty() || id->find_first_of("/\\ \t") != std::string::npos || *id == "." || *id == "..")
                problem(value, "the package id must be one word without folders (it names the branding files)");
            else
                package.id = *id;
        } else if (k == "title") {
            package.title = fieldText(value, "the title", kTitleWidth);
        } else if (k == "notice") {
            package.notice = fieldText(value, "the notice", kNoticeWidth);
        } else {
            problem(key, fmt::format("unknown key \"{}\" under package (id, title, notice)", k));
        }
    }
}

void CatalogueReader::readBranding(const YamlNode& node, Package& package)
{
    // The names depend on the id, which may come later in the file: kept as
    // keys here and named at the end.
    for (const auto& [key, value] : node) {
        const std::string& k = key.Scalar();
        bool known = false;
        for (const BrandingFile& f : kBrandingFiles)
            if (k == f.key) {
                known = true;
                if (auto path = sourceFile(value, k))
                    package.files.push_back({ *path, f.suffix, k == "properties" });
            }
        for (const BrandingList& list : kBrandingLists)
            if (k == list.key) {
                known = true;
                if (!value.IsSequence()) {
                    problem(value, k + " must be a list of files");
                    continue;
                }
                if (value.size() > list.count)
                    problem(value, fmt::format("{} lists {} files; there are {} places", k, value.size(), list.count));
                for (std::size_t i = 0; i < value.size() && i < list.count; ++i)
                    if (!value[i].IsNull())
                        if (auto path = sourceFile(value[i], k))
                            package.files.push_back({ *path, fmt::format("{}{}.ico", list.prefix, i + 1), false });
            }
        if (!known)
            problem(key, fmt::format("unknown key \"{}\" under branding (logo, hover_logo, about_logo, icons, "
                                     "link_pictures, properties)",
                                     k));
    }
}

void CatalogueReader::readSounds(const YamlNode& node, Package& package)
{
    if (!node.IsSequence()) {
        problem(node, "sounds must be a list of files");
        return;
    }
    for (std::size_t i = 0; i < node.size(); ++i)
        if (auto path = sourceFile(node[i], "the sound"))
            package.files.push_back({ *path, "/" + path->filename().string(), false });
}

void CatalogueReader::readTests(const YamlNode& node, Package& package)
{
    if (!node.IsSequence()) {
        problem(node, "tests must be a list of test sources");
        return;
    }
    if (node.size() == 0) {
        problem(node, "tests lists no test source: a package needs at least one");
        return;
    }
    SourceReader reader(m_scrambler, m_clock);
    for (std::size_t i = 0; i < node.size(); ++i) {
        YamlNode entry = node[i];
        YamlNode source = entry;
        YamlNode name;
        if (entry.IsMap()) {
            source = YamlNode();
            for (const auto& [key, value] : entry) {
                if (key.Scalar() == "source")
                    source = value;
                else if (key.Scalar() == "name")
                    name = value;
                else
                    problem(key, fmt::format("unknown key \"{}\" of a test (source, name)", key.Scalar()));
            }
            if (source.IsNull()) {
                problem(entry, "a test needs its source");
                continue;
            }
        }
        auto path = sourceFile(source, "the test source");
        if (!path)
            continue;
        auto test = reader.read(*path);
        if (!test) {
            m_problems.push_back(test.message());
            continue;
        }
        PackageTest packaged { std::move(*test), {} };
        if (!name.IsNull())
            packaged.name = fieldText(name, "the test's name", kTestNameWidth);
        else
            packaged.name = importtext::trimmed(packaged.test.header.text(data::HeaderField::TestName, m_scrambler));
        if (packaged.name.size() > kTestNameWidth)
            problem(source, fmt::format("the test name \"{}\" is longer than the list's {} characters; give a name",
                                        base::cp1252ToUtf8(packaged.name), kTestNameWidth));
        package.tests.push_back(std::move(packaged));
    }
}

std::optional<Package> CatalogueReader::read(std::string_view text)
{
    YamlTree tree;
    if (!tree.parse(std::string(text))) {
        m_problems.push_back(fmt::format("{}:{}: {}", m_path.string(), tree.problemMark().line + 1, tree.problem()));
        return std::nullopt;
    }
    YamlNode root = tree.root();
    if (!root.IsMap()) {
        problem(root, "a catalogue is a mapping with package, branding, sounds and tests");
        return std::nullopt;
    }
    Package package;
    bool hasTests = false;
    for (const auto& [key, value] : root) {
        const std::string& k = key.Scalar();
        if (k == "package") {
            if (value.IsMap())
                readPackage(value, package);
            else
                problem(value, "package must be a mapping (id, title, notice)");
        } else if (k == "branding") {
            if (value.IsMap())
                readBranding(value, package);
            else
                problem(value, "branding must be a mapping");
        } else if (k == "sounds") {
            readSounds(value, package);
        } else if (k == "tests") {
            hasTests = true;
            readTests(value, package);
        } else {
            problem(key, fmt::format("unknown section \"{}\" (package, branding, sounds, tests)", k));
        }
    }
    if (!hasTests)
        problem(root, "the catalogue lists no tests");
    if (!m_problems.empty())
        return std::nullopt;
    // Branding files take the package id in front of their names, in dep/.
    for (CopiedFile& f : package.files)
        f.to = f.to.front() == '/' ? f.to.substr(1) : "dep/" + package.id + f.to;
    return package;
}

std::string padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

base::Status writeBytes(const fs::path& path, std::string_view bytes)
{
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    errno = 0;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
        // The system's reason (a full disk, a folder that cannot be written) when the stream left one.
        const int error = errno;
        return base::Status::failure(error ? fmt::format("cannot write {}: {}", path.string(), std::strerror(error))
                                           : fmt::format("cannot write {}", path.string()));
    }
    return {};
}

base::Status writePackage(const Package& package, const fs::path& folder, const data::Scrambler& scrambler)
{
    std::string config = padded(package.notice, kNoticeWidth) + padded("", 40) + padded(package.title, kTitleWidth)
        + padded("", 40);
    config.resize(kConfigRecord, ' ');
    if (base::Status s = writeBytes(folder / "lpcfg.dat", config); !s)
        return s;
    std::string list;
    for (const PackageTest& t : package.tests) {
        std::string record = padded("", 100) + padded(t.name, kTestNameWidth);
        list += padded(record, kTestListRecord);
    }
    if (base::Status s = writeBytes(folder / "xlptest.dat", list); !s)
        return s;
    if (base::Status s = writeBytes(folder / "lptest.dat", ""); !s)
        return s;
    for (std::size_t k = 0; k < package.tests.size(); ++k)
        if (base::Status s = FolderWriter::write(package.tests[k].test, folder / std::to_string(k + 1), scrambler); !s)
            return s;
    for (const CopiedFile& f : package.files) {
        std::ifstream in(f.from, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        if (!in.good() && !in.eof())
            return base::Status::failure(fmt::format("cannot read {}", f.from.string()));
        if (f.text) {
            // The property file is read as Windows-1252 text with CR LF line ends.
            bool lossless = true;
            std::string text = base::utf8ToCp1252(bytes, &lossless);
            if (lossless) {
                std::string crlf;
                for (char c : text) {
                    if (c == '\n' && (crlf.empty() || crlf.back() != '\r'))
                        crlf += '\r';
                    crlf += c;
                }
                bytes = crlf;
            }
        }
        if (base::Status s = writeBytes(folder / f.to, bytes); !s)
            return s;
    }
    return {};
}

}

int PackageCommand::run(const std::vector<std::string>& args, const data::Scrambler& scrambler,
                        const base::Clock& clock, std::ostream& out, std::ostream& err)
{
    const fs::path catalogue = args.at(0);
    fs::path target = args.at(1);
    while (target.has_parent_path() && target.filename().empty())
        target = target.parent_path();  // "out/" names the folder "out"
    std::ifstream in(catalogue, std::ios::binary);
    if (!in) {
        err << "kvpack: cannot read " << catalogue.string() << "\nkvpack: nothing was written\n";
        return 1;
    }
    std::string text((std::istreambuf_iterator<char>(in)), {});
    CatalogueReader reader(catalogue, scrambler, clock);
    std::optional<Package> package = reader.read(text);
    if (!package) {
        for (const std::string& problem : reader.problems())
            err << problem << "\n";
        err << "kvpack: nothing was written\n";
        return 1;
    }

    std::error_code ec;
    bool exists = fs::exists(fs::symlink_status(target, ec));
    if (exists && !(fs::is_directory(target, ec) && (fs::is_empty(target, ec) || fs::exists(target / "lpcfg.dat", ec)))) {
        err << "kvpack: " << target.string() << " exists and is not a launcher package; nothing was written\n";
        return 1;
    }
    // A numbered test folder the new catalogue no longer has would go with
    // the results recorded in it: the author moves them away first.
    for (std::size_t k = package->tests.size() + 1; exists; ++k) {
        const fs::path test = target / std::to_string(k);
        if (!fs::is_directory(test, ec))
            break;
        std::vector<std::string> names = FolderWriter::resultFiles(test);
        if (names.empty())
            continue;
        err << "kvpack: " << test.string() << " holds results (";
        for (std::size_t n = 0; n < names.size(); ++n)
            err << (n ? ", " : "") << names[n];
        err << ") and the catalogue has no test " << k << " now; move them away first\nkvpack: nothing was written\n";
        return 1;
    }
    fs::path fresh = FolderWriter::besideName(target, "kvpack-new");
    if (base::Status written = writePackage(*package, fresh, scrambler); !written) {
        fs::remove_all(fresh, ec);
        err << "kvpack: " << written.message() << "\nkvpack: nothing was written\n";
        return 1;
    }
    // The score history and what the tests recorded (logs, a network test's
    // student file) go over into the new package, so a rebuilt package
    // keeps its students' results.
    std::vector<std::string> carried;
    if (exists) {
        base::Status kept = FolderWriter::carryResults(target, fresh, carried);
        for (std::size_t k = 1; kept && k <= package->tests.size(); ++k) {
            std::vector<std::string> names;
            const std::string test = std::to_string(k);
            if (fs::is_directory(target / test, ec))
                kept = FolderWriter::carryResults(target / test, fresh / test, names);
            for (const std::string& name : names)
                carried.push_back(test + "/" + name);
        }
        // A test the launcher has started runs in a numbered folder or in the
        // play folder; replacing the package would lose its session.
        for (fs::directory_iterator it(target, ec), end; kept && !ec && it != end; it.increment(ec))
            if (it->is_directory(ec))
                kept = FolderWriter::notInSession(it->path());
        if (!kept) {
            fs::remove_all(fresh, ec);
            err << "kvpack: " << kept.message() << "\nkvpack: nothing was written\n";
            return 1;
        }
    }
    fs::path old;
    if (exists) {
        old = FolderWriter::besideName(target, "kvpack-old");
        fs::rename(target, old, ec);
        if (ec) {
            fs::remove_all(fresh, ec);
            err << "kvpack: cannot move " << target.string() << " aside: " << ec.message() << "\n";
            return 1;
        }
    }
    fs::rename(fresh, target, ec);
    if (ec) {
        std::error_code back;
        if (!old.empty())
            fs::rename(old, target, back);
        fs::remove_all(fresh, back);
        err << "kvpack: cannot move the package into " << target.string() << ": " << ec.message() << "\n";
        return 1;
    }
    if (!old.empty())
        fs::remove_all(old, ec);
    out << "kvpack: wrote " << target.string() << " (" << package->tests.size()
        << (package->tests.size() == 1 ? " test, " : " tests, ") << package->files.size() << " other files)\n";
    if (!carried.empty()) {
        out << "kvpack: kept the results of the old package:";
        for (const std::string& name : carried)
            out << " " << name;
        out << "\n";
    }
    return 0;
}

}
