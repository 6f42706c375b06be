#include "pack/ResultsReport.h"

#include "base/Cp1252.h"
#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "data/Scrambler.h"
#include "data/SessionLog.h"
#include "pack/FolderImage.h"
#include "pack/SourceText.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>

namespace kv::pack {

namespace fs = std::filesystem;
using data::HeaderField;
using data::QuestionField;

namespace {

// The share of the points of a partly right answer by credit level 1..6.
constexpr std::array<double, 6> kPartialShare { 0.2, 0.33, 0.5, 0.66, 0.75, 1.0 };

std::string utf8(std::string_view text) { return base::cp1252ToUtf8(text); }

std::string points(double value) { return fmt::format("{:.2f}", value); }

bool isNumber(std::string_view text)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

// The session's set is the bank in its own order: nothing was drawn or shuffled.
bool setIsTheBank(const data::TestHeader& header, const data::Scrambler& s, std::size_t logRecords, std::size_t bankRecords)
{
    auto text = [&](HeaderField f) { return base::trimSpaces(header.text(f, s)); };
    if (text(HeaderField::CompileType) == "NETWORK")
        return logRecords <= bankRecords;
    std::string count = base::upperCase(text(HeaderField::QuestionCount));
    return logRecords == bankRecords && text(HeaderField::ShuffleQuestions) != "1"
        && text(HeaderField::AskQuestionCount) != "1" && (count.empty() || count == "0" || count == "ALL")
        && text(HeaderField::GenerationRules).empty();
}

std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
            else
                out += c;
        }
    }
    return out + "\"";
}

}

SessionResult ResultsReport::session(const std::vector<data::AnswerState>& records,
                                     const std::vector<data::QuestionRecord>& bank, const data::TestHeader* header,
                                     const data::Scrambler& s, std::vector<std::string>& notes)
{
    SessionResult session;
    bool named = header && setIsTheBank(*header, s, records.size(), bank.size());
    if (!named && !records.empty())
        notes.push_back("the session's questions were drawn or shuffled from the bank, and the log does not say "
                        "which they were: id, category and weight are left empty");
    for (std::size_t i = 0; i < records.size(); ++i) {
        const data::AnswerState& r = records[i];
        QuestionResult q;
        q.number = static_cast<int>(i + 1);
        q.value = r.pointValue;
        q.marked = r.marked;
        q.time = utf8(base::trimSpaces(r.answerTime));
        bool typed = false;
        if (named) {
            const data::QuestionRecord& question = bank[i];
            q.id = utf8(base::trimSpaces(question.text(QuestionField::QuestionId, s)));
            q.category = utf8(base::trimSpaces(question.text(QuestionField::Category, s)));
            q.weight = utf8(base::trimSpaces(question.text(QuestionField::Weight, s)));
            typed = question.isTypedAnswer(s);
        }
        switch (r.result) {
        case data::AnswerResult::Correct:
            q.result = "correct";
            q.points = r.pointValue;
            break;
        case data::AnswerResult::Partial: {
            q.result = "partial";
            int level = static_cast<int>(base::valueOf(base::trimSpaces(r.creditLevel)));
            q.points = level >= 1 && level <= 6 ? r.pointValue * kPartialShare[static_cast<std::size_t>(level - 1)] : 0;
            break;
        }
        default:
            q.result = "wrong";
        }
        std::string letters;
        for (std::size_t c = 0; c < r.choiceSelected.size(); ++c)
            if (r.choiceSelected[c])
                letters += std::string(letters.empty() ? "" : " ") + static_cast<char>('A' + c);
        std::string typedAnswer = base::trimSpaces(r.typedAnswer);
        q.answer = utf8(typed || (!named && letters.empty()) ? typedAnswer : letters);
        session.score += q.points;
        session.questions.push_back(std::move(q));
    }
    return session;
}

StudentResult ResultsReport::student(const data::StudentEntry& entry)
{
    StudentResult r;
    r.name = utf8(base::trimSpaces(entry.name));
    r.state = utf8(base::trimSpaces(entry.state));
    std::string progress = base::trimSpaces(entry.progress);
    // The client stores "S-" and the score at the end, the question reached before.
    if (progress.rfind("S-", 0) == 0)
        r.score = utf8(progress.substr(2));
    else
        r.progress = utf8(progress);
    return r;
}

base::Result<Results> ResultsReport::read(const std::string& folder, const data::Scrambler& s)
{
    Results results;
    FolderImage image = FolderImage::load(fs::path(folder));
    const data::TestHeader* header = image.header ? &*image.header : nullptr;
    // A folder in session holds the set in kvqd.dat; its logs belong to the bank.
    if (image.bankRecordsInSession > 0)
        results.notes.push_back("the folder is in session; the questions are named after the running session's set");
    std::vector<fs::path> logs;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec)
        return base::Result<Results>::failure(fmt::format("cannot read the folder {}: {}", folder, ec.message()));
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::string name = it->path().filename().string();
        if (it->is_regular_file(ec) && name.size() >= 4 && base::equalsNoCase(name.substr(name.size() - 4), ".log"))
            logs.push_back(it->path());
    }
    std::sort(logs.begin(), logs.end());
    for (const fs::path& log : logs) {
        std::string fileName = log.filename().string();
        std::string student = fileName.substr(0, fileName.size() - 4);
        // The report is UTF-8: a log's name in other bytes (copied from a
        // system that names files in Windows-1252) is read as such.
        std::string name = SourceText::isValidUtf8(fileName) ? fileName : utf8(fileName);
        data::SessionLog reader(base::withTrailingSeparator(base::fileNameToText(folder)), base::fileNameToText(student));
        auto records = reader.read();
        if (!records) {
            results.notes.push_back(fmt::format("{}: {}", name, records.message()));
            continue;
        }
        std::vector<std::string> notes;
        // The reader gives the whole records; a log cut off or emptied says
        // so, rather than passing for a session of fewer questions.
        if (auto size = base::fileSize(reader.path())) {
            const std::uint64_t record = data::AnswerState::kSize;
            if (*size == 0)
                notes.push_back("the log is empty: no question was recorded");
            else if (*size % record != 0)
                notes.push_back(fmt::format("{} bytes, not a whole number of {}-byte records: the log is cut off, and "
                                            "the {} bytes after question {} are left out",
                                            *size, record, *size % record, *size / record));
        }
        SessionResult session = ResultsReport::session(*records, image.questions, header, s, notes);
        session.student = SourceText::isValidUtf8(student) ? student : utf8(student);
        session.log = name;
        for (const std::string& note : notes)
            results.notes.push_back(name + ": " + note);
        results.sessions.push_back(std::move(session));
    }
    if (fs::exists(fs::path(folder) / data::kStudentFileName, ec)) {
        data::StudentFile file(base::withTrailingSeparator(base::fileNameToText(folder)), s);
        auto entries = file.entries();
        if (!entries)
            return base::Result<Results>::failure(entries.message());
        for (const data::StudentEntry& entry : *entries)
            if (!base::trimSpaces(entry.name).empty())
                results.students.push_back(student(entry));
        if (auto size = base::fileSize(file.path())) {
            const std::uint64_t record = data::StudentRecord::kSize;
            if (*size % record != 0)
                results.notes.push_back(fmt::format("{}: {} bytes, not a whole number of {}-byte records: the {} bytes "
                                                    "after record {} are left out",
                                                    data::kStudentFileName, *size, record, *size % record, *size / record));
        }
    }
    return results;
}

std::string ResultsReport::csvField(const std::string& text)
{
    std::string value = text;
    // A spreadsheet takes a cell that begins with one of these as a formula
    // (a tab or line end before one still counts), so such a text gets a
    // leading apostrophe; a plain number is left as it is.
    if (!value.empty() && std::string_view("=+-@\t\r").find(value[0]) != std::string_view::npos && !isNumber(value))
        value = "'" + value;
    if (value.find_first_of(",\"\r\n") == std::string::npos && value == base::trimSpaces(value))
        return value;
    std::string quoted = "\"";
    for (char c : value)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

std::string ResultsReport::questionsCsv(const Results& results)
{
    std::string out = "student,number,id,category,weight,points,result,answer,time\r\n";
    for (const SessionResult& session : results.sessions)
        for (const QuestionResult& q : session.questions)
            out += fmt::format("{},{},{},{},{},{},{},{},{}\r\n", csvField(session.student), q.number, csvField(q.id),
                               csvField(q.category), csvField(q.weight), points(q.points), q.result,
                               csvField(q.answer), csvField(q.time));
    return out;
}

std::string ResultsReport::studentsCsv(const Results& results)
{
    std::string out = "name,state,progress,score\r\n";
    for (const StudentResult& st : results.students)
        out += fmt::format("{},{},{},{}\r\n", csvField(st.name), csvField(st.state), csvField(st.progress),
                           csvField(st.score));
    return out;
}

std::string ResultsReport::json(const Results& results)
{
    std::string out = "{\n  \"sessions\": [";
    for (std::size_t i = 0; i < results.sessions.size(); ++i) {
        const SessionResult& session = results.sessions[i];
        out += fmt::format("{}\n    {{\"student\": {}, \"log\": {}, \"score\": {}, \"questions\": [", i ? "," : "",
                           jsonString(session.student), jsonString(session.log), points(session.score));
        for (std::size_t k = 0; k < session.questions.size(); ++k) {
            const QuestionResult& q = session.questions[k];
            out += fmt::format("{}\n      {{\"number\": {}, \"id\": {}, \"category\": {}, \"weight\": {}, \"points\": {}, "
                               "\"value\": {}, \"result\": {}, \"answer\": {}, \"time\": {}, \"marked\": {}}}",
                               k ? "," : "", q.number, jsonString(q.id), jsonString(q.category), jsonString(q.weight),
                               points(q.points), points(q.value), jsonString(q.result), jsonString(q.answer),
                               jsonString(q.time), q.marked ? "true" : "false");
        }
        out += "\n    ]}";
    }
    out += "\n  ],\n  \"students\": [";
    for (std::size_t i = 0; i < results.students.size(); ++i) {
        const StudentResult& st = results.students[i];
        out += fmt::format("{}\n    {{\"name\": {}, \"state\": {}, \"progress\": {}, \"score\": {}}}", i ? "," : "",
                           jsonString(st.name), jsonString(st.state), jsonString(st.progress), jsonString(st.score));
    }
    return out + "\n  ]\n}\n";
}

}
