#include "pack/FolderChecker.h"

#include "base/Cp1252.h"
#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "data/ScriptFile.h"
#include "data/Scrambler.h"
#include "pack/TestReferences.h"
#include "script/ScriptLoader.h"

#include <fmt/format.h>

#include <system_error>

namespace kv::pack {

namespace fs = std::filesystem;
using data::FieldKind;
using data::HeaderField;
using data::QuestionField;
using data::QuestionRecord;
using data::RecordField;
using data::TestHeader;

namespace {

std::string elementName(const RecordField& f, int index)
{
    return f.count > 1 ? fmt::format("{}({})", f.name, index) : std::string(f.name);
}

// Problems of every scrambled and colour field of one record.
void checkFields(const data::FieldRecord& record, const std::string& where, std::vector<std::string>& problems)
{
    for (const RecordField& f : record.layout()) {
        if (f.kind == FieldKind::Colour) {
            for (int i = 1; i <= 3; ++i) {
                int part = record.int16(f, i);
                if (part < 0 || part > 255)
                    problems.push_back(fmt::format("{}, field {}: colour part {} is {}, outside 0 to 255", where, f.name, i, part));
            }
            continue;
        }
        if (f.kind != FieldKind::Scrambled)
            continue;
        for (int i = 1; i <= f.count; ++i) {
            std::string why = FolderChecker::scrambledValueProblem(record.rawElement(f, i));
            if (!why.empty())
                problems.push_back(fmt::format("{}, field {}: {}", where, elementName(f, i), why));
        }
    }
}

void checkQuestionValues(const QuestionRecord& q, const data::Scrambler& s, const std::string& where,
    std::vector<std::string>& problems)
{
    std::string weight = q.text(QuestionField::Weight, s);
    if (weight.size() != 1 || weight[0] < '0' || weight[0] > '9')
        problems.push_back(fmt::format("{}, field Weight: \"{}\" is not a weight from 0 to 9 (the question earns no points)",
            where, base::cp1252ToUtf8(weight)));
    std::string credit = q.text(QuestionField::PartialCredit, s);
    if (!credit.empty() && (credit.size() != 1 || credit[0] < '0' || credit[0] > '6'))
        problems.push_back(fmt::format("{}, field PartialCredit: \"{}\" is not a credit level from 0 to 6", where,
            base::cp1252ToUtf8(credit)));
    if (q.isTypedAnswer(s) && q.text(QuestionField::Choices, s, 1).empty())
        problems.push_back(fmt::format("{}, field Choices(1): a typed question without an answer key", where));
    std::string script = q.text(QuestionField::QuestionScript, s);
    if (!script.empty()) {
        std::size_t end = script.rfind("\r\n");
        if (end == std::string::npos || end + 2 != script.size())
            problems.push_back(fmt::format("{}, field QuestionScript: the last line has no line end, so it never runs", where));
    }
}

void checkScript(const FolderImage& image, const std::string& testName, std::vector<std::string>& problems)
{
    if (!image.storedScript) {
        problems.push_back("SCR_: the file is missing; the client does not start a test without its script");
        return;
    }
    std::size_t bad = data::ScriptFile::firstMalformedByte(*image.storedScript);
    if (bad != std::string::npos)
        problems.push_back(fmt::format("SCR_: byte {} is not in the script encoding (x, four digits of a code from 1 to 255, x)", bad));
    std::string decoded = data::ScriptFile::decode(*image.storedScript);
    if (!data::ScriptFile::checkIntegrity(decoded, testName))
        problems.push_back(fmt::format("SCR_: the script does not carry the integrity tag of this test (TestName \"{}\")",
            base::cp1252ToUtf8(testName)));
    if (std::string refused = FolderChecker::scriptLoadProblem(image.folder.string(), decoded, testName); !refused.empty())
        problems.push_back("SCR_: the client refuses to load the script: " + refused);
    // Included files, and what they include, must be there.
    std::vector<std::string> pending = TestReferences::includesOf(decoded);
    std::vector<std::string> seen;
    while (!pending.empty()) {
        std::string name = pending.front();
        pending.erase(pending.begin());
        std::string key = base::lowerCase(TestReferences::folderName(name));
        bool done = false;
        for (const std::string& s : seen)
            done = done || s == key;
        if (done)
            continue;
        seen.push_back(key);
        fs::path path = TestReferences::resolve(image.folder, name);
        if (base::isAbsolutePath(name))
            path = base::localPath(name);
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            problems.push_back(fmt::format("SCR_: the include file \"{}\" is missing", base::cp1252ToUtf8(name)));
            continue;
        }
        std::string content;
        if (base::Result<std::string> read = base::readFile(base::systemText(path)); read)
            content = *read;
        for (const std::string& more : TestReferences::includesOf(content))
            pending.push_back(more);
    }
}

}

std::string FolderChecker::scriptLoadProblem(const std::string& folder, std::string_view decoded, std::string_view testName)
{
    // Loaded as the client loads it; a script without this test's tag is refused
    // before its size counts, and that is reported on its own.
    script::ScriptLoadOutcome loaded = script::ScriptLoader(folder, std::string(testName)).loadDecoded(decoded);
    if (!loaded.failure || loaded.failure->kind == script::ScriptProblemKind::Integrity
        || loaded.failure->kind == script::ScriptProblemKind::MissingInclude)
        return {};  // reported on their own, by file
    // The detail after the client's general sentence.
    const std::string& message = loaded.failure->message;
    std::size_t detail = message.find("\r\n\r\n");
    return base::cp1252ToUtf8(detail == std::string::npos ? message : message.substr(detail + 4));
}

std::string FolderChecker::scrambledValueProblem(std::string_view stored)
{
    std::string value = base::trimSpaces(stored);
    if (value.empty() || value[0] == '\0')
        return {};
    int marker = static_cast<unsigned char>(value[0]);
    int k = marker - data::kMarkerBase;
    if (k < data::kShiftLow || k > data::kShiftHigh)
        return fmt::format("the marker byte {} is out of range (not a scrambled value)", marker);
    if (value.size() < 4)
        return "too short to hold a scrambled value";
    if (value.compare(value.size() - 2, 2, value, value.size() - 4, 2) != 0)
        return "the trailing copy does not match (the value was cut or damaged)";
    for (std::size_t i = 1; i + 2 < value.size(); ++i) {
        int c = static_cast<unsigned char>(value[i]);
        if (c == 0 || (c != data::kSubstituteCode && c + k > 255))
            return fmt::format("character {} (byte {}) does not decode", i, c);
    }
    return {};
}

std::vector<std::string> FolderChecker::check(const FolderImage& image, const data::Scrambler& s)
{
    std::vector<std::string> problems;
    if (!image.hasHeaderFile)
        problems.push_back("Test.dat: the file is missing");
    else if (image.headerFileSize != TestHeader::kSize)
        problems.push_back(fmt::format("Test.dat: {} bytes long; a header is {} bytes", image.headerFileSize, TestHeader::kSize));

    if (!image.hasQuestionFile)
        problems.push_back("kvqd.dat: the file is missing");
    else if (image.questionFileSize % QuestionRecord::kSize != 0)
        problems.push_back(fmt::format("kvqd.dat: {} bytes long, not a whole number of {}-byte records ({} whole, {} bytes left over)",
            image.questionFileSize, QuestionRecord::kSize, image.questions.size(), image.questionFileSize % QuestionRecord::kSize));
    else if (image.questions.empty())
        problems.push_back("kvqd.dat: the file holds no questions");
    for (const std::string& name : image.workingNamesNotFiles)
        problems.push_back(fmt::format("{}: not a file (a folder or other entry has its name); the client cannot run a session here",
            name));
    if (image.bankRecordsInSession > 0)
        problems.push_back(fmt::format("OrigQ.dat: the folder is in session ({} questions of the bank wait in OrigQ.dat)",
            image.bankRecordsInSession));
    if (image.bankLeftoverBytes > 0)
        problems.push_back(fmt::format("OrigQ.dat: not a whole number of {}-byte records ({} bytes left over); the client keeps it and refuses to start",
            QuestionRecord::kSize, image.bankLeftoverBytes));

    std::string testName;
    if (image.header) {
        const TestHeader& h = *image.header;
        checkFields(h, "Test.dat, header", problems);
        testName = h.text(HeaderField::TestName, s);
        if (base::equalsNoCase(h.text(HeaderField::CompileType, s), "DEV"))
            problems.push_back("Test.dat, header, field CompileType: \"DEV\" marks a test that is not compiled; the client refuses it");
    }
    for (std::size_t i = 0; i < image.questions.size(); ++i) {
        const QuestionRecord& q = image.questions[i];
        std::string where = "kvqd.dat, " + TestReferences::describeQuestion(int(i + 1), q, s);
        checkFields(q, where, problems);
        checkQuestionValues(q, s, where, problems);
    }
    if (image.header) {
        for (const FileReference& ref : TestReferences::ofRecords(*image.header, image.questions, s)) {
            fs::path path = base::isAbsolutePath(ref.name) ? base::localPath(ref.name) : TestReferences::resolve(image.folder, ref.name);
            std::error_code ec;
            if (!fs::is_regular_file(path, ec)) {
                std::string file = ref.where.rfind("header", 0) == 0 ? "Test.dat, " : "kvqd.dat, ";
                problems.push_back(fmt::format("{}{}: names the file \"{}\", which is missing", file, ref.where,
                    base::cp1252ToUtf8(ref.name)));
            }
        }
        checkScript(image, testName, problems);
    }
    return problems;
}

}
