#include "pack/TestReferences.h"

#include "base/Cp1252.h"
#include "base/Path.h"
#include "base/Vb.h"

#include <fmt/format.h>

#include <system_error>

namespace kv::pack {

namespace fs = std::filesystem;
using data::HeaderField;
using data::QuestionField;

std::optional<std::string> TestReferences::textFileOf(std::string_view text)
{
    if (base::lowerCase(base::left(text, 7)) != "\\\\file:")
        return std::nullopt;
    std::string name = base::trimSpaces(text.substr(7));
    if (name.size() >= 2 && name.substr(name.size() - 2) == "\r\n")
        name = base::trimSpaces(name.substr(0, name.size() - 2));
    return name;
}

std::vector<std::string> TestReferences::includesOf(std::string_view script)
{
    std::vector<std::string> names;
    constexpr std::string_view kDirective = "#INCLUDE ";
    std::size_t at = base::findNoCase(script, kDirective);
    while (at != std::string_view::npos) {
        std::size_t start = at + kDirective.size();
        std::size_t end = script.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = script.size();
        // The client keeps the name untrimmed; trailing blanks name no other file.
        std::string name = base::trimRightSpaces(script.substr(start, end - start));
        if (!name.empty())
            names.push_back(name);
        at = base::findNoCase(script, kDirective, start);
    }
    return names;
}

std::string TestReferences::describeQuestion(int number, const data::QuestionRecord& question, const data::Scrambler& scrambler)
{
    return fmt::format("question {} (id \"{}\")", number,
        base::cp1252ToUtf8(question.text(QuestionField::QuestionId, scrambler)));
}

std::vector<FileReference> TestReferences::ofRecords(const data::TestHeader& header,
    const std::vector<data::QuestionRecord>& questions, const data::Scrambler& scrambler)
{
    std::vector<FileReference> refs;
    struct Picture {
        HeaderField field;
        const char* stem;
    };
    for (Picture p : { Picture { HeaderField::TileImage, "tileimage." }, Picture { HeaderField::LogoImage, "logo." } }) {
        std::string extension = header.text(p.field, scrambler);
        if (!extension.empty() && extension != "NON")
            refs.push_back({ p.stem + extension, fmt::format("header, field {}", data::TestHeader::field(p.field).name) });
    }
    for (std::size_t i = 0; i < questions.size(); ++i) {
        const data::QuestionRecord& q = questions[i];
        std::string who = describeQuestion(int(i + 1), q, scrambler);
        if (q.hasExhibit(scrambler))
            refs.push_back({ q.text(QuestionField::Exhibit, scrambler), who + ", field Exhibit" });
        for (QuestionField f : { QuestionField::QuestionText, QuestionField::Explanation }) {
            if (auto name = textFileOf(q.text(f, scrambler)))
                refs.push_back({ *name, fmt::format("{}, field {}", who, data::QuestionRecord::field(f).name) });
        }
    }
    return refs;
}

fs::path TestReferences::resolve(const fs::path& folder, std::string_view name)
{
    fs::path at = folder;
    for (const std::string& part : base::pathComponents(name)) {
        fs::path exact = at / base::cp1252ToUtf8(part);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(exact, ec))) {
            at = exact;
            continue;
        }
        fs::path found = exact;
        for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec)) {
            // As localPath matches: a byte that is not UTF-8 is the Windows-1252 character it was written as.
            if (base::equalsNoCase(base::fileNameToText(it->path().filename().string()), part)) {
                found = it->path();
                break;
            }
        }
        at = found;
    }
    return at;
}

bool TestReferences::staysInside(std::string_view name)
{
    if (name.empty() || base::isAbsolutePath(name) || name.find(':') != std::string_view::npos)
        return false;
    if (name[0] == '\\' || name[0] == '/')
        return false;
    for (const std::string& part : base::pathComponents(name)) {
        if (part == ".." || part == ".")
            return false;
    }
    return !base::pathComponents(name).empty();
}

std::string TestReferences::folderName(std::string_view name)
{
    std::string out;
    for (const std::string& part : base::pathComponents(name))
        out += (out.empty() ? "" : "/") + base::cp1252ToUtf8(part);
    return out;
}

}
