#include "pack/ImportCommand.h"

#include "base/Cp1252.h"
#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "data/QuestionRecord.h"
#include "pack/BankSourceWriter.h"
#include "pack/CsvReader.h"
#include "pack/GiftReader.h"
#include "pack/ImportText.h"
#include "pack/MoodleXmlReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <ostream>

namespace kv::pack {

namespace fs = std::filesystem;

namespace {

using Reader = base::Result<ImportedBank> (*)(std::string_view);

struct Format {
    const char* name;
    Reader read;
};

constexpr Format kFormats[] = {
    { "gift", &GiftReader::read },
    { "moodle-xml", &MoodleXmlReader::read },
    { "csv", &CsvReader::read },
};

// A path of the command line (UTF-8) as the file functions take it.
std::string inside(const fs::path& path) { return base::fileNameToText(path.string()); }

// "FILE:12: message" for a message of the readers that starts "line 12: ",
// GNU style; "FILE: message" otherwise.
std::string located(const std::string& file, const std::string& message)
{
    std::size_t digits = message.rfind("line ", 0) == 0 ? message.find_first_not_of("0123456789", 5) : std::string::npos;
    if (digits != std::string::npos && digits > 5 && message.compare(digits, 2, ": ") == 0)
        return file + ":" + message.substr(5, digits - 5) + ":" + message.substr(digits + 1);
    return file + ": " + message;
}

std::string describe(const std::string& file, const ImportNote& note)
{
    // A name taken from the start of a text may hold line breaks; the message is one line.
    std::string name = note.question;
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    std::string who = name.empty() ? std::string() : "question \"" + name + "\": ";
    std::string where = note.line > 0 ? file + ":" + std::to_string(note.line) + ": " : file + ": ";
    return where + who + note.text;
}

// The length of a text once stored: Windows-1252, one byte a character (a
// character without a code becomes "?"), CR LF line ends.
std::size_t storedLength(const std::string& utf8)
{
    return base::utf8ToCp1252(utf8).size() + static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '\n'));
}

std::size_t roomOf(data::QuestionField field)
{
    const data::RecordField& f = data::QuestionRecord::field(field);
    return f.kind == data::FieldKind::Scrambled ? f.width - 3u : f.width;
}

// Why the question's texts do not fit the fields of a question record, as
// kvpack build measures them; empty when they fit.
std::string overLong(const ImportedQuestion& q)
{
    auto check = [](const std::string& text, data::QuestionField field, const char* what) -> std::string {
        std::size_t length = storedLength(text);
        if (length <= roomOf(field))
            return {};
        return fmt::format("the {} has {} characters, more than the {} a question holds", what, length, roomOf(field));
    };
    std::string key;
    for (const std::string& line : q.keyLines)
        key += (key.empty() ? "" : "\n") + line;
    if (!q.hiddenKeyLines.empty())
        key += "\n#HIDDEN";
    for (const std::string& line : q.hiddenKeyLines)
        key += "\n" + line;
    for (std::string why : { check(q.text, data::QuestionField::QuestionText, "text"),
             check(q.explanation, data::QuestionField::Explanation, "explanation"),
             check(q.category, data::QuestionField::Category, "category"),
             check(q.id, data::QuestionField::QuestionId, "id"),
             check(q.exhibit, data::QuestionField::Exhibit, "picture name"),
             check(key, data::QuestionField::Choices, "answer key") })
        if (!why.empty())
            return why;
    for (const ImportedChoice& c : q.choices)
        if (std::string why = check(c.text, data::QuestionField::Choices, "choice"); !why.empty())
            return why;
    return {};
}

// Leaves out, with a note, each question kvpack build would refuse as too
// long, and the pictures only those questions show, so the written source builds.
void leaveOutWhatDoesNotFit(ImportedBank& bank)
{
    std::vector<ImportedQuestion> kept;
    std::vector<std::string> unshown;
    for (ImportedQuestion& q : bank.questions) {
        // A category or an id is one line (a sheet's cell or a category path may
        // hold line breaks): its lines are joined with a blank.
        for (std::string* line : { &q.category, &q.id }) {
            std::string joined;
            for (char c : *line) {
                bool lineEnd = c == '\n' || c == '\r';
                if (!lineEnd)
                    joined += c;
                else if (!joined.empty() && joined.back() != ' ')
                    joined += ' ';
            }
            *line = importtext::trimmed(joined);
        }
        std::string why = overLong(q);
        if (why.empty()) {
            kept.push_back(std::move(q));
            continue;
        }
        bank.notes.push_back({ q.name, q.line, why + "; left out" });
        if (!q.exhibit.empty())
            unshown.push_back(q.exhibit);
    }
    bank.questions = std::move(kept);
    for (const std::string& picture : unshown) {
        bool shown = std::any_of(bank.questions.begin(), bank.questions.end(),
                                 [&](const ImportedQuestion& q) { return q.exhibit == picture; });
        if (!shown)
            bank.files.erase(std::remove_if(bank.files.begin(), bank.files.end(),
                                            [&](const ImportedFile& f) { return f.name == picture; }),
                             bank.files.end());
    }
}

}

const char* ImportCommand::formats() { return "gift, moodle-xml or csv"; }

int ImportCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const std::string& formatName = args.at(0);
    const std::string& file = args.at(1);
    const fs::path target = args.at(2);
    const Format* format = nullptr;
    for (const Format& f : kFormats)
        if (formatName == f.name)
            format = &f;
    if (!format) {
        err << "kvpack: unknown import format \"" << formatName << "\"; use " << formats() << "\n";
        return 2;
    }
    // A folder cannot take the source; found before any picture is written beside it.
    std::error_code folderError;
    if (fs::is_directory(target, folderError)) {
        err << "kvpack: " << target.string() << " is a folder; name the file the test source goes to, such as "
            << (target / (fs::path(file).stem().string() + ".yaml")).string() << "\nkvpack: nothing was written\n";
        return 1;
    }
    // The source written over the bank it comes from would lose the bank.
    std::error_code same;
    if (fs::equivalent(fs::path(file), target, same)) {
        err << "kvpack: " << target.string() << " is the question bank itself; name another file for the test source\n"
            << "kvpack: nothing was written\n";
        return 1;
    }
    auto bytes = base::readFile(inside(file));
    if (!bytes) {
        err << "kvpack: cannot read " << file << ": " << bytes.message() << "\nkvpack: nothing was written\n";
        return 1;
    }
    auto bank = format->read(*bytes);
    if (!bank) {
        err << "kvpack: " << located(file, bank.message()) << "\nkvpack: nothing was written\n";
        return 1;
    }
    leaveOutWhatDoesNotFit(*bank);
    if (bank->questions.empty()) {
        for (const ImportNote& note : bank->notes)
            err << "kvpack: " << describe(file, note) << "\n";
        err << "kvpack: " << file << ": no question the suite can hold is left\nkvpack: nothing was written\n";
        return 1;
    }
    // A picture may not take the source's own name.
    for (ImportedFile& f : bank->files) {
        if (!base::equalsNoCase(f.name, target.filename().string()))
            continue;
        std::string renamed = "picture-" + f.name;
        for (ImportedQuestion& q : bank->questions)
            if (q.exhibit == f.name)
                q.exhibit = renamed;
        f.name = renamed;
    }
    std::string source = BankSourceWriter::write(*bank, fs::path(file).stem().string());

    // The pictures go beside the source, where kvpack build looks for them.
    // A file of that name with other content is not replaced.
    fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        err << "kvpack: " << folder.string() << " is not a folder\nkvpack: nothing was written\n";
        return 1;
    }
    for (const ImportedFile& f : bank->files) {
        fs::path path = folder / f.name;
        if (fs::exists(path, ec)) {
            auto existing = base::readFile(inside(path));
            if (!existing || *existing != f.bytes) {
                err << "kvpack: " << path.string() << " exists with other content; move it away first\n"
                    << "kvpack: nothing was written\n";
                return 1;
            }
        }
    }
    for (const ImportedFile& f : bank->files) {
        if (base::Status written = base::writeFileAtomic(inside(folder / f.name), f.bytes); !written) {
            err << "kvpack: " << written.message() << "\n";
            return 1;
        }
    }
    if (base::Status written = base::writeFileAtomic(inside(target), source); !written) {
        err << "kvpack: " << written.message() << "\n";
        return 1;
    }
    std::stable_sort(bank->notes.begin(), bank->notes.end(),
                     [](const ImportNote& a, const ImportNote& b) { return a.line < b.line; });
    for (const ImportNote& note : bank->notes)
        err << "kvpack: " << describe(file, note) << "\n";
    out << "kvpack: wrote " << target.string() << " (" << bank->questions.size()
        << (bank->questions.size() == 1 ? " question, " : " questions, ")
        << bank->files.size() << (bank->files.size() == 1 ? " picture" : " pictures");
    if (!bank->notes.empty())
        out << "; " << bank->notes.size() << (bank->notes.size() == 1 ? " note" : " notes") << " above";
    out << ")\n";
    return 0;
}

}
