#include "data/SessionJournal.h"

#include "base/File.h"
#include "data/QuestionRecord.h"

#include <charconv>
#include <cstdio>
#include <fmt/format.h>

namespace kv::data {

namespace {

constexpr std::string_view kMagic = "KV session journal 1";

std::uint64_t fnv1a(std::string_view bytes, std::uint64_t hash = 14695981039346656037ull)
{
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string hexOf(std::string_view text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() * 2 + 1);
    out += '=';  // never empty, so every field is one word
    for (unsigned char c : text) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

bool textOf(std::string_view hex, std::string& out)
{
    if (hex.empty() || hex[0] != '=' || hex.size() % 2 != 1)
        return false;
    out.clear();
    out.reserve(hex.size() / 2);
    auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1; };
    for (std::size_t i = 1; i < hex.size(); i += 2) {
        int high = digit(hex[i]), low = digit(hex[i + 1]);
        if (high < 0 || low < 0)
            return false;
        out += static_cast<char>(high * 16 + low);
    }
    return true;
}

template<typename Number>
bool numberOf(std::string_view text, Number& out)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size();
}

std::vector<std::string_view> wordsOf(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (start <= line.size()) {
        std::size_t space = line.find(' ', start);
        if (space == std::string_view::npos)
            space = line.size();
        words.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return words;
}

std::string answerLine(int n, const AnswerState& a)
{
    std::string choices;
    for (bool selected : a.choiceSelected)
        choices += selected ? '1' : '0';
    char point[64];
    std::snprintf(point, sizeof point, "%.9g", static_cast<double>(a.pointValue));
    return fmt::format("answer {} {} {} {} {} {} {} {} {}\n", n, a.marked ? 1 : 0, choices, a.submitCount,
                       static_cast<int>(a.result), point, hexOf(a.answerTime), hexOf(a.typedAnswer), hexOf(a.creditLevel));
}

bool readAnswer(const std::vector<std::string_view>& w, AnswerState& a)
{
    if (w.size() != 10 || w[3].size() != 8)
        return false;
    int marked = 0, result = 0;
    if (!numberOf(w[2], marked) || marked < 0 || marked > 1 || !numberOf(w[4], a.submitCount) || !numberOf(w[5], result)
        || result < 0 || result > 2)
        return false;
    a.marked = marked == 1;
    for (std::size_t i = 0; i < 8; ++i) {
        if (w[3][i] != '0' && w[3][i] != '1')
            return false;
        a.choiceSelected[i] = w[3][i] == '1';
    }
    a.result = static_cast<AnswerResult>(result);
    std::string point(w[6]);
    char* end = nullptr;
    a.pointValue = std::strtof(point.c_str(), &end);
    if (end != point.c_str() + point.size())
        return false;
    return textOf(w[7], a.answerTime) && textOf(w[8], a.typedAnswer) && textOf(w[9], a.creditLevel);
}

}

std::string SessionJournal::value(std::string_view name, std::string_view fallback) const
{
    for (const auto& [key, text] : values)
        if (key == name)
            return text;
    return std::string(fallback);
}

int SessionJournal::answeredCount() const
{
    int count = 0;
    for (const AnswerState& a : answers)
        if (a.submitCount > 0)
            ++count;
    return count;
}

std::string SessionJournal::toBytes() const
{
    std::string out;
    out.reserve(256 + answers.size() * 64 + values.size() * 32);
    out += kMagic;
    out += '\n';
    out += fmt::format("version {}\n", hexOf(clientVersion));
    out += fmt::format("set {} {}\n", workingSet.bytes, workingSet.checksum);
    out += fmt::format("position {} {} {}\n", questionNumber, elapsedSeconds, answers.size());
    for (std::size_t i = 0; i < answers.size(); ++i)
        out += answerLine(static_cast<int>(i + 1), answers[i]);
    for (const auto& [key, text] : values)
        out += fmt::format("value {} {}\n", hexOf(key), hexOf(text));
    // The last line seals everything before it: a journal cut short or changed does not pass.
    out += fmt::format("end {}\n", fnv1a(out));
    return out;
}

base::Result<SessionJournal> SessionJournal::fromBytes(std::string_view bytes)
{
    auto damaged = [](std::string_view why) { return base::Error { fmt::format("the journal is damaged ({})", why) }; };
    if (!bytes.starts_with(kMagic) || bytes.size() <= kMagic.size() || bytes[kMagic.size()] != '\n')
        return damaged("not a journal of this format");
    if (!bytes.ends_with('\n'))
        return damaged("cut short");
    std::size_t last = bytes.rfind('\n', bytes.size() - 2);
    if (last == std::string_view::npos)
        return damaged("cut short");
    std::string_view body = bytes.substr(0, last + 1);
    std::vector<std::string_view> seal = wordsOf(bytes.substr(last + 1, bytes.size() - last - 2));
    std::uint64_t sum = 0;
    if (seal.size() != 2 || seal[0] != "end" || !numberOf(seal[1], sum) || sum != fnv1a(body))
        return damaged("its seal does not match its contents");

    SessionJournal journal;
    std::size_t expected = 0;
    bool haveVersion = false, haveSet = false, havePosition = false;
    std::size_t start = kMagic.size() + 1;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        std::vector<std::string_view> w = wordsOf(body.substr(start, end - start));
        start = end + 1;
        if (w[0] == "version" && w.size() == 2 && textOf(w[1], journal.clientVersion)) {
            haveVersion = true;
        } else if (w[0] == "set" && w.size() == 3 && numberOf(w[1], journal.workingSet.bytes)
                   && numberOf(w[2], journal.workingSet.checksum)) {
            haveSet = true;
        } else if (w[0] == "position" && w.size() == 4 && numberOf(w[1], journal.questionNumber)
                   && numberOf(w[2], journal.elapsedSeconds) && numberOf(w[3], expected)) {
            havePosition = true;
            journal.answers.reserve(expected);
        } else if (w[0] == "answer" && havePosition) {
            std::size_t n = 0;
            AnswerState a;
            if (w.size() < 2 || !numberOf(w[1], n) || n != journal.answers.size() + 1 || !readAnswer(w, a))
                return damaged("an answer line");
            journal.answers.push_back(std::move(a));
        } else if (w[0] == "value" && w.size() == 3) {
            std::string key, text;
            if (!textOf(w[1], key) || !textOf(w[2], text))
                return damaged("a value line");
            journal.values.emplace_back(std::move(key), std::move(text));
        } else {
            return damaged("an unknown line");
        }
    }
    if (!haveVersion || !haveSet || !havePosition || journal.answers.size() != expected)
        return damaged("a part is missing");
    if (journal.questionNumber < 1 || journal.questionNumber > static_cast<int>(expected) || journal.elapsedSeconds < 0)
        return damaged("the position is outside the test");
    return journal;
}

base::Result<WorkingSetId> SessionJournal::identify(std::string_view path)
{
    base::Result<std::string> bytes = base::readFile(path);
    if (!bytes)
        return bytes.error();
    const RecordField& answered = QuestionRecord::field(QuestionField::AnsweredCorrectly);
    const std::size_t size = QuestionRecord::kSize;
    std::string_view all(*bytes);
    WorkingSetId id;
    id.bytes = all.size();
    std::uint64_t hash = 14695981039346656037ull;
    for (std::size_t at = 0; at < all.size(); at += size) {
        std::string_view record = all.substr(at, size);
        if (record.size() < answered.offset + answered.width) {
            hash = fnv1a(record, hash);
            continue;
        }
        hash = fnv1a(record.substr(0, answered.offset), hash);
        hash = fnv1a(record.substr(answered.offset + answered.width), hash);
    }
    id.checksum = hash;
    return id;
}

}
