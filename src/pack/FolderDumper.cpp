#include "pack/FolderDumper.h"

#include "base/Cp1252.h"
#include "base/Vb.h"
#include "data/ScriptFile.h"
#include "data/Scrambler.h"
#include "pack/HeaderRules.h"
#include "pack/SourceText.h"
#include "pack/TestReferences.h"
#include "pack/YamlWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <sstream>

namespace kv::pack {

namespace fs = std::filesystem;
using data::FieldKind;
using data::HeaderField;
using data::QuestionField;
using data::QuestionRecord;
using data::TestHeader;

namespace {

std::string flagText(const std::string& value)
{
    if (value == "1")
        return "true";
    if (value == "0")
        return "false";
    return YamlWriter::quoted(value);
}

std::string colourText(const data::Rgb& c)
{
    return fmt::format("[{}, {}, {}]", c.red, c.green, c.blue);
}

std::string typeName(const std::string& code)
{
    if (code == "1")
        return "choice";
    if (code == "2")
        return "single";
    if (code == "3")
        return "typed";
    return code;
}

// A file name of the folder as the source names it (UTF-8 that reads back
// as Windows-1252): a name in UTF-8 as it is, a byte that is not UTF-8 (a
// Windows-1252 name copied byte for byte) as its Windows-1252 character.
// Nothing when a character has no Windows-1252 code: no test text can name
// that file, and the source would not build.
std::optional<std::string> fileNameInSource(std::string_view name)
{
    std::string out;
    std::size_t i = 0;
    while (i < name.size()) {
        const auto lead = static_cast<unsigned char>(name[i]);
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        bool sequence = length > 0 && i + length <= name.size();
        for (std::size_t k = 1; sequence && k < length; ++k)
            sequence = (static_cast<unsigned char>(name[i + k]) & 0xC0) == 0x80;
        if (!sequence) {
            out += base::cp1252ToUtf8(name.substr(i, 1));
            ++i;
            continue;
        }
        bool lossless = true;
        (void)base::utf8ToCp1252(name.substr(i, length), &lossless);
        if (!lossless)
            return std::nullopt;
        out += name.substr(i, length);
        i += length;
    }
    return out;
}

void dumpHeader(YamlWriter& w, const TestHeader& header, const TestHeader& defaults, const data::Scrambler& s)
{
    w.open(0, "header");
    for (const data::RecordField& f : TestHeader::fieldTable()) {
        auto id = static_cast<HeaderField>(f.id);
        std::string key = HeaderRules::snakeName(f.name);
        ValueRule rule = HeaderRules::ruleOf(id);
        if (rule == ValueRule::Colour) {
            if (header.colour(id) != defaults.colour(id))
                w.rawField(2, key, colourText(header.colour(id)));
            continue;
        }
        std::string value = header.text(id, s);
        bool always = id == HeaderField::TestName || id == HeaderField::CompileType || id == HeaderField::StampTime
            || id == HeaderField::StampDate1 || id == HeaderField::StampDate2;
        if (!always && value == HeaderRules::defaultText(id))
            continue;
        if (rule == ValueRule::Flag)
            w.rawField(2, key, flagText(value));
        else
            w.field(2, key, SourceText::fromStored(value));
    }
}

// The choices' texts (as stored) and correct flags, each read once.
struct Choices {
    std::string text[data::kChoiceCount];
    std::string flag[data::kChoiceCount];
};

void dumpChoices(YamlWriter& w, const Choices& c)
{
    int last = 0;
    for (int i = 1; i <= data::kChoiceCount; ++i) {
        if (!c.text[i - 1].empty() || c.flag[i - 1] != "0")
            last = i;
    }
    if (last == 0)
        return;
    w.open(4, "choices");
    for (int i = 1; i <= last; ++i) {
        std::string text = SourceText::fromStored(c.text[i - 1]);
        const std::string& flag = c.flag[i - 1];
        if (flag == "0") {
            w.item(6, text);
            continue;
        }
        w.itemField(6, "text", text);
        w.rawField(8, "correct", flagText(flag));
    }
}

void dumpRaw(YamlWriter& w, const QuestionRecord& q)
{
    auto blank = [](std::string_view bytes) { return bytes.find_first_not_of('\0') == std::string_view::npos; };
    bool opened = false;
    for (const data::RecordField& f : QuestionRecord::fieldTable()) {
        if (f.kind != FieldKind::Reserved)
            continue;
        bool allBlank = true;
        for (int i = 1; i <= f.count; ++i)
            allBlank = allBlank && blank(q.rawElement(f, i));
        if (allBlank)
            continue;
        if (!opened)
            w.open(4, "raw");
        opened = true;
        std::string key = HeaderRules::snakeName(f.name);
        if (f.count == 1) {
            w.field(6, key, SourceText::toHex(q.rawElement(f)));
            continue;
        }
        w.open(6, key);
        for (int i = 1; i <= f.count; ++i)
            w.item(8, blank(q.rawElement(f, i)) ? "" : SourceText::toHex(q.rawElement(f, i)));
    }
}

void dumpQuestion(YamlWriter& w, const QuestionRecord& q, const data::Scrambler& s)
{
    auto text = [&](QuestionField f) { return SourceText::fromStored(q.text(f, s)); };
    w.itemField(2, "id", text(QuestionField::QuestionId));
    std::string type = q.text(QuestionField::QuestionType, s);
    w.field(4, "type", typeName(type));
    struct Optional {
        QuestionField field;
        const char* key;
        const char* unset;  // the value kvpack writes when the key is not given
    };
    for (Optional o : { Optional { QuestionField::Category, "category", "" }, Optional { QuestionField::Weight, "weight", "1" },
             Optional { QuestionField::PartialCredit, "partial_credit", "0" }, Optional { QuestionField::Exhibit, "exhibit", "" } }) {
        std::string value = q.text(o.field, s);
        if (value != o.unset)
            w.field(4, o.key, SourceText::fromStored(value));
    }
    for (Optional o : { Optional { QuestionField::ShuffleChoices, "shuffle", "0" },
             Optional { QuestionField::AnsweredCorrectly, "answered_correctly", "0" } }) {
        std::string value = q.text(o.field, s);
        if (value != o.unset)
            w.rawField(4, o.key, flagText(value));
    }
    w.field(4, "text", text(QuestionField::QuestionText));
    Choices choices;
    for (int i = 1; i <= data::kChoiceCount; ++i) {
        choices.text[i - 1] = q.text(QuestionField::Choices, s, i);
        choices.flag[i - 1] = q.text(QuestionField::ChoiceCorrect, s, i);
    }
    bool keyOnly = type == "3";
    for (int i = 1; i <= data::kChoiceCount; ++i) {
        keyOnly = keyOnly && choices.flag[i - 1] == "0";
        if (i > 1)
            keyOnly = keyOnly && choices.text[i - 1].empty();
    }
    if (keyOnly)
        w.field(4, "answer", SourceText::fromStored(choices.text[0]));
    else
        dumpChoices(w, choices);
    for (Optional o : { Optional { QuestionField::Explanation, "explanation", "" },
             Optional { QuestionField::QuestionScript, "script", "" } }) {
        std::string value = q.text(o.field, s);
        if (value != o.unset)
            w.field(4, o.key, SourceText::fromStored(value));
    }
    dumpRaw(w, q);
}

// The `count` records of the folder's kvqd.dat, handed to `take` one by one
// from a few hundred read at a time, into one record that is used again. The
// next few hundred are read on a thread of their own while these are taken:
// the kernel's copy of the bytes overlaps the decoding.
base::Status readRecords(const fs::path& folder, std::uint64_t count, const std::function<void(const QuestionRecord&)>& take)
{
    const fs::path path = TestReferences::resolve(folder, "kvqd.dat");
    std::ifstream in(path, std::ios::binary);
    const std::size_t record = QuestionRecord::kSize;
    const auto pieceOf = [](std::uint64_t left) { return static_cast<std::size_t>(std::min<std::uint64_t>(left, 256)); };
    const auto readPiece = [&in](std::string* piece, std::size_t n) {
        piece->resize(n * QuestionRecord::kSize);
        return static_cast<bool>(in.read(piece->data(), static_cast<std::streamsize>(piece->size())));
    };
    // Without a thread to be had the piece is read when it is asked for.
    constexpr auto kPolicy = std::launch::async | std::launch::deferred;
    std::string piece;
    std::string next;
    QuestionRecord q;
    std::future<bool> ahead = std::async(kPolicy, readPiece, &next, pieceOf(count));
    while (count > 0) {
        const bool read = ahead.get();
        if (!read)
            return base::Status::failure(fmt::format("cannot read {}", path.string()));
        piece.swap(next);
        count -= pieceOf(count);
        if (count > 0)
            ahead = std::async(kPolicy, readPiece, &next, pieceOf(count));
        for (std::size_t at = 0; at < piece.size(); at += record) {
            (void)q.setBytes(std::string_view(piece).substr(at, record));
            take(q);
        }
    }
    return {};
}

// The script as a source gives it: decoded, without the tag that kvpack puts on its first line.
std::string scriptText(const std::string& stored, const std::string& testName, bool& tagged)
{
    std::string decoded = data::ScriptFile::decode(stored);
    std::string tag = data::ScriptFile::integrityTag(testName);
    std::size_t at = decoded.find(tag);
    tagged = at != std::string::npos;
    if (!tagged)
        return decoded;
    std::size_t length = tag.size();
    if (decoded.compare(at + length, 2, "\r\n") == 0)
        length += 2;
    return decoded.erase(at, length);
}

}

base::Result<std::string> FolderDumper::dump(const FolderImage& image, const data::Scrambler& s, const base::Clock& clock)
{
    std::ostringstream out;
    if (base::Status status = dump(image, s, clock, out); !status)
        return status.error();
    return std::move(out).str();
}

base::Status FolderDumper::dump(const FolderImage& image, const data::Scrambler& s, const base::Clock& clock, std::ostream& out)
{
    std::string where = image.folder.string();
    if (!image.hasHeaderFile)
        return base::Status::failure(fmt::format("{}: there is no Test.dat", where));
    if (!image.header || image.headerFileSize != TestHeader::kSize)
        return base::Status::failure(
            fmt::format("{}: Test.dat is {} bytes long, not one header of {} bytes", where, image.headerFileSize, TestHeader::kSize));
    if (image.hasQuestionFile && image.questionFileSize % QuestionRecord::kSize != 0)
        return base::Status::failure(fmt::format("{}: kvqd.dat is {} bytes long, not a whole number of {}-byte records",
            where, image.questionFileSize, QuestionRecord::kSize));
    base::Result<TestHeader> defaults = TestHeader::withDefaults(s, clock);
    if (!defaults)
        return defaults.error();

    YamlWriter w;
    std::error_code ec;
    fs::path absolute = fs::absolute(image.folder, ec);
    w.comment("Test source printed by kvpack dump; kvpack build turns it back into the test folder.");
    w.field(0, "source_folder", (ec ? image.folder : absolute).string());
    dumpHeader(w, *image.header, *defaults, s);
    if (!image.options.allowResume)
        w.rawField(2, "allow_resume", "false");
    // Each question is passed on as soon as it is written.
    auto pass = [&] {
        out.write(w.text().data(), static_cast<std::streamsize>(w.text().size()));
        w.clear();
    };
    if (image.questionsLeftOnDisk) {
        const std::uint64_t count = image.questionFileSize / QuestionRecord::kSize;
        if (count > 0) {
            w.open(0, "questions");
            if (base::Status read = readRecords(image.folder, count, [&](const QuestionRecord& q) {
                    dumpQuestion(w, q, s);
                    pass();
                });
                !read)
                return read;
        }
    } else if (!image.questions.empty()) {
        w.open(0, "questions");
        for (const QuestionRecord& q : image.questions) {
            dumpQuestion(w, q, s);
            pass();
        }
    }
    if (image.storedScript) {
        bool tagged = false;
        std::string script = scriptText(*image.storedScript, image.header->text(HeaderField::TestName, s), tagged);
        if (!tagged)
            w.comment("SCR_ does not carry this test's integrity tag; kvpack build adds it.");
        if (!script.empty())
            w.field(0, "script", SourceText::fromStored(script));
    }
    if (!image.otherFiles.empty()) {
        std::vector<std::string> named;
        for (const std::string& name : image.otherFiles) {
            if (std::optional<std::string> text = fileNameInSource(name))
                named.push_back(std::move(*text));
            else
                w.comment(name + ": left out, the name has characters a test source cannot hold (not Windows-1252)");
        }
        if (!named.empty()) {
            w.open(0, "files");
            for (const std::string& name : named)
                w.item(2, name);
        }
    }
    pass();
    if (!out)
        return base::Status::failure("cannot write the test source");
    return {};
}

}
