#include "data/SessionJournal.h"

#include "base/File.h"
#include "base/Path.h"
#include "data/QuestionRecord.h"

#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fmt/format.h>
#include <optional>

namespace kv::data {

namespace {

constexpr std::string_view kMagic = "KV session journal 3";

// A fast 64-bit checksum, eight bytes at a time: it guards against damage,
// not against someone forging a journal.
std::uint64_t mix(std::string_view bytes, std::uint64_t hash)
{
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    auto step = [&hash](std::uint64_t word) {
        hash ^= word;
        hash *= 0xff51afd7ed558ccdull;
        hash ^= hash >> 32;
    };
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        step(word);
    }
    std::uint64_t last = 0;
    std::memcpy(&last, p, n);
    step(last ^ (std::uint64_t(n) << 56));
    return hash;
}

constexpr std::uint64_t kHashStart = 0x9e3779b97f4a7c15ull;

// The two lower-case hex digits of every byte, so that a byte is encoded
// with one look-up and one two-byte copy.
constexpr std::array<std::array<char, 2>, 256> kHexPairs = [] {
    constexpr char digits[] = "0123456789abcdef";
    std::array<std::array<char, 2>, 256> pairs {};
    for (std::size_t c = 0; c < pairs.size(); ++c)
        pairs[c] = { digits[c >> 4], digits[c & 15] };
    return pairs;
}();

// Writes the field of `text` at `p` ("=" and two hex digits a byte, see
// appendHex); gives the end.
char* writeHex(char* p, std::string_view text)
{
    *p++ = '=';  // never empty, so every field is one word
    const unsigned char* in = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0, n = text.size(); i < n; ++i, p += 2)
        std::memcpy(p, kHexPairs[in[i]].data(), 2);
    return p;
}

void appendHex(std::string& out, std::string_view text)
{
    std::size_t at = out.size();
    out.resize(at + 1 + text.size() * 2);
    writeHex(out.data() + at, text);
}

// The length of a value line: "value", its key and its text, each hex field
// after a space, and the line end.
std::size_t valueLineSize(const std::pair<std::string, std::string>& value)
{
    return 5 + 2 + 2 * value.first.size() + 2 + 2 * value.second.size() + 1;
}

// A value line, grown once and written in place: a session's values go into
// every step that changes one.
void appendValueLine(std::string& out, const std::pair<std::string, std::string>& value)
{
    const std::size_t at = out.size();
    out.resize(at + valueLineSize(value));
    char* p = out.data() + at;
    std::memcpy(p, "value ", 6);
    p = writeHex(p + 6, value.first);
    *p++ = ' ';
    p = writeHex(p, value.second);
    *p = '\n';
}

template<typename Number>
void appendNumber(std::string& out, Number value)
{
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end);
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

bool hexNumberOf(std::string_view text, std::uint64_t& out)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out, 16);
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

void appendAnswer(std::string& out, std::size_t n, const AnswerState& a)
{
    out += "answer ";
    appendNumber(out, n);
    out += a.marked ? " 1 " : " 0 ";
    for (bool selected : a.choiceSelected)
        out += selected ? '1' : '0';
    out += ' ';
    appendNumber(out, a.submitCount);
    out += ' ';
    appendNumber(out, static_cast<int>(a.result));
    out += ' ';
    appendHex(out, a.answerTime);
    out += ' ';
    appendHex(out, a.typedAnswer);
    out += ' ';
    appendHex(out, a.creditLevel);
    out += '\n';
}

// The line that seals what comes before it, the seal in sixteen hexadecimal
// digits so that a journal's length does not change with its seal (a slot
// written in place is then not cut short).
void appendSealLine(std::string& out, std::uint64_t seal)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    char digits[16];
    for (int i = 15; i >= 0; --i, seal >>= 4)
        digits[i] = kDigits[seal & 15];
    out += "end ";
    out.append(digits, sizeof digits);
    out += '\n';
}

// A question the student has not touched: the fresh state (its point value
// aside, which the point table gives) needs no line.
bool untouched(const AnswerState& a)
{
    AnswerState fresh;
    fresh.pointValue = a.pointValue;
    return a == fresh;
}

bool readAnswer(const std::vector<std::string_view>& w, AnswerState& a)
{
    if (w.size() != 9 || w[3].size() != 8)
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
    return textOf(w[6], a.answerTime) && textOf(w[7], a.typedAnswer) && textOf(w[8], a.creditLevel);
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

std::uint64_t SessionJournal::sealOf(std::string_view bytes)
{
    // Four lanes over interleaved words, so that their multiplications overlap
    // (the seal is taken of the whole journal at every step); each lane and
    // the folding of the lanes change with any change of a word.
    auto step = [](std::uint64_t hash, const char* at) {
        std::uint64_t word;
        std::memcpy(&word, at, 8);
        hash ^= word;
        hash *= 0xff51afd7ed558ccdull;
        return hash ^ (hash >> 32);
    };
    std::uint64_t a = kHashStart, b = kHashStart + 1, c = kHashStart + 2, d = kHashStart + 3;
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    for (; n >= 32; p += 32, n -= 32) {
        a = step(a, p);
        b = step(b, p + 8);
        c = step(c, p + 16);
        d = step(d, p + 24);
    }
    const std::uint64_t folded[] = { b, c, d, bytes.size() };
    return mix(std::string_view(reinterpret_cast<const char*>(folded), sizeof folded), mix(std::string_view(p, n), a));
}

std::string SessionJournal::toBytes() const
{
    return encode(*this, answers);
}

std::string SessionJournal::encode(const SessionJournal& journal, std::span<const AnswerState> answers)
{
    std::vector<std::string> lines(answers.size());
    for (std::size_t i = 0; i < answers.size(); ++i)
        lines[i] = answerLine(i + 1, answers[i]);
    return assemble(journal, lines);
}

std::string SessionJournal::answerLine(std::size_t n, const AnswerState& answer)
{
    std::string line;
    if (!untouched(answer))
        appendAnswer(line, n, answer);
    return line;
}

std::string SessionJournal::assemble(const SessionJournal& journal, std::span<const std::string> answerLines)
{
    std::size_t size = 256;
    for (const auto& value : journal.values)
        size += valueLineSize(value);
    for (const std::string& line : answerLines)
        size += line.size();
    std::string out;
    out.reserve(size);
    out += kMagic;
    out += "\nversion ";
    appendHex(out, journal.clientVersion);
    out += "\nsequence ";
    appendNumber(out, journal.sequence);
    out += "\nset ";
    appendNumber(out, journal.workingSet.bytes);
    out += ' ';
    appendNumber(out, journal.workingSet.checksum);
    out += "\nposition ";
    appendNumber(out, journal.questionNumber);
    out += ' ';
    appendNumber(out, journal.elapsedSeconds);
    out += ' ';
    appendNumber(out, answerLines.size());
    out += '\n';
    for (const std::string& line : answerLines)
        out += line;
    for (const auto& value : journal.values)
        appendValueLine(out, value);
    appendSealLine(out, sealOf(out));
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
    if (seal.size() != 2 || seal[0] != "end" || seal[1].size() != 16 || !hexNumberOf(seal[1], sum) || sum != sealOf(body))
        return damaged("its seal does not match its contents");

    SessionJournal journal;
    std::size_t expected = 0;
    std::size_t lastAnswer = 0;  // answer lines come in order; untouched questions have none
    bool haveVersion = false, haveSequence = false, haveSet = false, havePosition = false;
    std::size_t start = kMagic.size() + 1;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        std::vector<std::string_view> w = wordsOf(body.substr(start, end - start));
        start = end + 1;
        if (w[0] == "version" && w.size() == 2 && textOf(w[1], journal.clientVersion)) {
            haveVersion = true;
        } else if (w[0] == "sequence" && w.size() == 2 && numberOf(w[1], journal.sequence)) {
            haveSequence = true;
        } else if (w[0] == "set" && w.size() == 3 && numberOf(w[1], journal.workingSet.bytes)
                   && numberOf(w[2], journal.workingSet.checksum)) {
            haveSet = true;
        } else if (w[0] == "position" && w.size() == 4 && numberOf(w[1], journal.questionNumber)
                   && numberOf(w[2], journal.elapsedSeconds) && numberOf(w[3], expected)) {
            havePosition = true;
            if (expected > 1000000)
                return damaged("the position is outside the test");
            journal.answers.resize(expected);
        } else if (w[0] == "answer" && havePosition) {
            std::size_t n = 0;
            AnswerState a;
            if (w.size() < 2 || !numberOf(w[1], n) || n <= lastAnswer || n > expected || !readAnswer(w, a))
                return damaged("an answer line");
            lastAnswer = n;
            journal.answers[n - 1] = std::move(a);
        } else if (w[0] == "value" && w.size() == 3) {
            std::string key, text;
            if (!textOf(w[1], key) || !textOf(w[2], text))
                return damaged("a value line");
            journal.values.emplace_back(std::move(key), std::move(text));
        } else {
            return damaged("an unknown line");
        }
    }
    if (!haveVersion || !haveSequence || !haveSet || !havePosition || journal.answers.size() != expected)
        return damaged("a part is missing");
    if (journal.questionNumber < 1 || journal.questionNumber > static_cast<int>(expected) || journal.elapsedSeconds < 0)
        return damaged("the position is outside the test");
    return journal;
}

namespace {

// The seal of a step record: its body's, chained on the seal before it.
std::uint64_t chainedSeal(std::string_view body, std::uint64_t previous)
{
    return mix(std::string_view(reinterpret_cast<const char*>(&previous), sizeof previous), SessionJournal::sealOf(body));
}

// The end of the seal line that ends the record starting at `from`: the
// offset after its line break; npos when the record is cut short.
std::size_t recordEnd(std::string_view bytes, std::size_t from)
{
    // Every other line starts with its keyword and hex-encoded text holds no
    // spaces, so "end " at the start of a line is always a seal.
    for (std::size_t at = from;;) {
        std::size_t lineEnd = bytes.find('\n', at);
        if (lineEnd == std::string_view::npos)
            return lineEnd;
        if (bytes.substr(at).starts_with("end "))
            return lineEnd + 1;
        at = lineEnd + 1;
    }
}

}

std::string SessionJournal::stepRecord(const Step& step, std::uint64_t previousSeal)
{
    std::size_t size = 128 + step.answers.size() * 80;
    if (step.values)
        for (const auto& value : *step.values)
            size += valueLineSize(value);
    std::string out;
    out.reserve(size);
    out += "step ";
    appendNumber(out, step.sequence);
    out += ' ';
    appendNumber(out, step.questionNumber);
    out += ' ';
    appendNumber(out, step.elapsedSeconds);
    out += '\n';
    // Every state in full, a fresh one too: the step replaces what the question had.
    for (const auto& [n, answer] : step.answers)
        appendAnswer(out, n, answer);
    if (step.values) {
        out += "values ";
        appendNumber(out, step.values->size());
        out += '\n';
        for (const auto& value : *step.values)
            appendValueLine(out, value);
    }
    appendSealLine(out, chainedSeal(out, previousSeal));
    return out;
}

std::optional<std::uint64_t> SessionJournal::lastSealOf(std::string_view bytes)
{
    constexpr std::size_t kLine = 4 + 16 + 1;
    std::uint64_t seal = 0;
    if (bytes.size() < kLine || !bytes.ends_with('\n') || bytes.substr(bytes.size() - kLine, 4) != "end "
        || !hexNumberOf(bytes.substr(bytes.size() - 17, 16), seal))
        return std::nullopt;
    return seal;
}

base::Result<SessionJournal> SessionJournal::fromSlotBytes(std::string_view bytes)
{
    auto damaged = [](std::string_view why) { return base::Error { fmt::format("the journal is damaged ({})", why) }; };
    std::size_t end = recordEnd(bytes, 0);
    if (end == std::string_view::npos)
        return fromBytes(bytes);  // says why
    base::Result<SessionJournal> read = fromBytes(bytes.substr(0, end));
    if (!read)
        return read;
    SessionJournal journal = std::move(read.value());
    std::uint64_t seal = *lastSealOf(bytes.substr(0, end));
    const std::size_t questions = journal.answers.size();
    for (std::size_t start = end; start < bytes.size(); start = end) {
        end = recordEnd(bytes, start);
        if (end == std::string_view::npos)
            break;  // the last step's write was stopped: the journal is as the step before left it
        std::string_view record = bytes.substr(start, end - start);
        std::optional<std::uint64_t> recordSeal = lastSealOf(record);
        std::string_view body = record.substr(0, record.size() - 21);
        if (!recordSeal || *recordSeal != chainedSeal(body, seal))
            return damaged("a step's seal does not match its contents");
        seal = *recordSeal;
        std::size_t at = 0;
        std::size_t valuesLeft = 0;
        bool first = true;
        while (at < body.size()) {
            std::size_t lineEnd = body.find('\n', at);
            std::vector<std::string_view> w = wordsOf(body.substr(at, lineEnd - at));
            at = lineEnd + 1;
            if (first) {
                std::uint64_t sequence = 0;
                int number = 0, elapsed = 0;
                if (w.size() != 4 || w[0] != "step" || !numberOf(w[1], sequence) || !numberOf(w[2], number)
                    || !numberOf(w[3], elapsed) || sequence <= journal.sequence || number < 1
                    || number > static_cast<int>(questions) || elapsed < 0)
                    return damaged("a step line");
                journal.sequence = sequence;
                journal.questionNumber = number;
                journal.elapsedSeconds = elapsed;
                first = false;
            } else if (valuesLeft > 0) {
                std::string key, text;
                if (w.size() != 3 || w[0] != "value" || !textOf(w[1], key) || !textOf(w[2], text))
                    return damaged("a value line");
                journal.values.emplace_back(std::move(key), std::move(text));
                --valuesLeft;
            } else if (w[0] == "answer") {
                std::size_t n = 0;
                AnswerState a;
                if (w.size() < 2 || !numberOf(w[1], n) || n < 1 || n > questions || !readAnswer(w, a))
                    return damaged("an answer line");
                journal.answers[n - 1] = std::move(a);
            } else if (w[0] == "values" && w.size() == 2 && numberOf(w[1], valuesLeft) && valuesLeft <= body.size()) {
                journal.values.clear();
            } else {
                return damaged("an unknown line");
            }
        }
        if (first || valuesLeft > 0)
            return damaged("a part of a step is missing");
    }
    return journal;
}

void SessionJournal::Identity::add(std::string_view record)
{
    static_assert(kStart == kHashStart, "a set's identity starts where the file checksum does");
    // A record's AnsweredCorrectly does not count; a short record (only the
    // last of a damaged file) counts whole.
    const RecordField& answered = QuestionRecord::field(QuestionField::AnsweredCorrectly);
    m_id.bytes += record.size();
    if (record.size() < answered.offset + answered.width) {
        m_id.checksum = mix(record, m_id.checksum);
        return;
    }
    m_id.checksum = mix(record.substr(0, answered.offset), m_id.checksum);
    m_id.checksum = mix(record.substr(answered.offset + answered.width), m_id.checksum);
}

base::Result<WorkingSetId> SessionJournal::identify(std::string_view path)
{
    base::Result<std::uint64_t> length = base::fileSize(path);
    if (!length)
        return length.error();
    const std::size_t size = QuestionRecord::kSize;
    Identity identity;
    // Read in pieces of whole records, so a large set is never held whole.
    base::Status read = base::readFilePieces(path, 0, *length, 256 * size, [&](std::string_view all) {
        for (std::size_t at = 0; at < all.size(); at += size)
            identity.add(all.substr(at, size));
        return base::Status {};
    });
    if (!read)
        return read.error();
    return identity.id();
}

namespace {

std::string slotPath(std::string_view folder, const char* name)
{
    return base::joinPath(base::withTrailingSeparator(folder), name);
}

constexpr const char* kSlots[] = { kJournalFileName, kJournalSecondFileName };

}

bool SessionJournal::existsIn(std::string_view folder)
{
    for (const char* name : kSlots)
        if (base::fileExists(slotPath(folder, name)))
            return true;
    return false;
}

base::Status SessionJournal::writeIn(std::string_view folder, std::string_view bytes, std::uint64_t sequence)
{
    return base::overwriteFile(slotPath(folder, kSlots[sequence % 2]), bytes);
}

base::Result<SessionJournal> SessionJournal::readIn(std::string_view folder)
{
    std::optional<SessionJournal> newest;
    base::Error problem { "there is no journal" };
    for (int index = 0; index < 2; ++index) {
        std::string path = slotPath(folder, kSlots[index]);
        if (!base::fileExists(path))
            continue;
        base::Result<std::string> bytes = base::readFile(path);
        base::Result<SessionJournal> slot = bytes ? fromSlotBytes(*bytes) : base::Result<SessionJournal>(bytes.error());
        if (!slot) {
            problem = slot.error();
            continue;
        }
        slot->slot = index;
        if (!newest || slot->sequence > newest->sequence)
            newest = std::move(slot.value());
    }
    if (!newest)
        return problem;
    return std::move(*newest);
}

base::Status SessionJournal::removeIn(std::string_view folder)
{
    for (const char* name : kSlots) {
        std::string path = slotPath(folder, name);
        if (base::fileExists(path)) {
            if (base::Status removed = base::removeFile(path); !removed)
                return removed;
        }
    }
    return {};
}

base::Status SessionJournal::setAsideIn(std::string_view folder)
{
    for (const char* name : kSlots) {
        std::string path = slotPath(folder, name);
        if (base::fileExists(path)) {
            if (base::Status moved = base::renameFile(path, path + ".bad"); !moved)
                return moved;
        }
    }
    return {};
}

}
