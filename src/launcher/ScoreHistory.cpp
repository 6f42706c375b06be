#include "launcher/ScoreHistory.h"

#include "base/Clock.h"
#include "base/File.h"
#include "base/FileLock.h"
#include "base/HtmlEscape.h"
#include "base/Path.h"
#include "base/ProgramFiles.h"
#include "base/StaleTemporaries.h"
#include "base/Vb.h"
#include "data/SessionLog.h"
#include "data/TestHeader.h"
#include "launcher/StudentOptions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <fmt/format.h>
#include <utility>

namespace kv::launcher {

namespace {

// The share of a partially correct answer's points, by credit level 1..6.
constexpr std::array<double, 6> kPartialShare { 0.2, 0.33, 0.5, 0.66, 0.75, 1.0 };

constexpr const char* kEntryTemplate =
    "<table width=\"99%\" border=\"0\" cellpadding=\"6\" style=\"border-collapse: collapse\" bordercolor=\"#808080\">\r\n"
    "<tr><td colspan=\"5\" height=\"13\" bgcolor=\"#808080\"><b><font face=\"Verdana\" size=\"1\" color=\"#FFFFFF\">%TESTNAME%</font></b></td></tr>\r\n"
    "<tr><td width=\"1%\" height=\"21\"></td><td colspan=\"4\" height=\"21\"><font face=\"Verdana\" size=\"1\">Taken %DATE%<br>Details: %DETAILS%</font></td></tr>\r\n"
    "<tr><td width=\"1%\" height=\"24\"></td>"
    "<td width=\"15%\" height=\"24\" bgcolor=\"#EFEFEF\" style=\"border: 1px solid #C0C0C0\"><font face=\"Verdana\" size=\"1\">Your Score</font></td>"
    "<td width=\"68%\" height=\"24\" style=\"border: 1px solid #C0C0C0\"><table width=\"%SPCT%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td bgcolor=\"#003399\">&nbsp;</td></tr></table></td>"
    "<td width=\"11%\" height=\"24\" style=\"border: 1px solid #C0C0C0\"><b><font face=\"Verdana\" size=\"1\">%SCORE%</font></b></td>"
    "<td width=\"2%\" height=\"24\"></td></tr>\r\n"
    "<tr><td width=\"1%\" height=\"24\"></td>"
    "<td width=\"18%\" height=\"24\" bgcolor=\"#EFEFEF\" style=\"border: 1px solid #C0C0C0\"><font face=\"Verdana\" size=\"1\">Passing Score</font></td>"
    "<td width=\"68%\" height=\"24\" style=\"border: 1px solid #C0C0C0\"><table width=\"%RPCT%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr><td bgcolor=\"#006699\">&nbsp;</td></tr></table></td>"
    "<td width=\"11%\" height=\"24\" style=\"border: 1px solid #C0C0C0\"><b><font face=\"Verdana\" size=\"1\">%PASSING%</font></b></td>"
    "<td width=\"2%\" height=\"24\"></td></tr>\r\n"
    "<tr><td colspan=\"5\" height=\"21\"></td></tr>\r\n"
    "</table>\r\n"
    "&nbsp;";

// A whole number of a computed value: the fraction dropped, and what no
// score can reach (the noise of a damaged log or header: not a number, an
// endless or a vast one) held within bounds that the arithmetic below keeps
// exact, instead of a conversion whose result is undefined.
constexpr double kLargestWhole = 1e15;

long long wholePart(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<long long>(std::floor(std::clamp(value, -kLargestWhole, kLargestWhole)));
}

int percentOf(long long hundreds, long long maximum)
{
    return static_cast<int>(std::clamp<long long>(hundreds / maximum, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

std::vector<data::AnswerState> logRecords(std::string_view folder, std::string_view name)
{
    base::Result<std::vector<data::AnswerState>> records = data::SessionLog(folder, name).read();
    return records ? std::move(records).value() : std::vector<data::AnswerState>();
}

// Fills the placeholders in one pass, so that a replacement text that itself
// spells a placeholder (a test named "%DATE%") stays as it is.
std::string fillTemplate(std::string_view text, std::initializer_list<std::pair<std::string_view, std::string_view>> fields)
{
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        bool replaced = false;
        if (text[at] == '%') {
            for (const auto& [name, value] : fields) {
                if (text.substr(at, name.size()) == name) {
                    out += value;
                    at += name.size();
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            out += text[at++];
    }
    return out;
}

}

ScoreHistory::ScoreHistory(std::string baseFolder, const data::Scrambler& reader, const base::Clock& clock,
                           std::chrono::milliseconds patience)
    : m_base(std::move(baseFolder))
    , m_reader(&reader)
    , m_clock(&clock)
    , m_patience(patience)
{
}

// The package folder of an installed launcher may be read-only; the history
// then goes to the configuration folder.
std::string ScoreHistory::path() const { return base::programFilePath(m_base, kScoreHistoryFileName); }

RunScore ScoreHistory::scoreOf(std::string_view folder) const
{
    std::vector<data::AnswerState> records = logRecords(folder, "student");
    if (records.empty())
        records = logRecords(folder, "");
    RunScore score;
    if (records.empty())
        return score;

    double sum = 0;
    for (const data::AnswerState& record : records) {
        if (!std::isfinite(record.pointValue))
            continue;  // a damaged record is worth nothing
        if (record.result == data::AnswerResult::Correct) {
            sum += record.pointValue;
        } else if (record.result == data::AnswerResult::Partial) {
            int level = static_cast<int>(base::valueOf(base::trimSpaces(record.creditLevel)));
            if (level >= 1 && level <= 6)
                sum += record.pointValue * kPartialShare[level - 1];
        }
    }
    long long points = wholePart(sum);

    data::TestHeader header;
    base::Result<std::string> bytes = base::readFileRange(base::joinPath(folder, "test.dat"), 0, data::TestHeader::kSize);
    if (bytes)
        (void)header.setBytes(*bytes);
    std::string passing = header.text(data::HeaderField::PassingScore, *m_reader);
    long long maximum = wholePart(base::valueOf(header.text(data::HeaderField::TotalPoints, *m_reader)));

    score.scoreText = std::to_string(points);
    score.passingText = passing;
    // A test without a maximum score gives no bars rather than a division by zero.
    if (maximum > 0) {
        if (points > 0)
            score.scorePercent = percentOf(points * 100, maximum);
        const double passingValue = base::valueOf(passing);
        long long passingHundreds
            = wholePart(base::roundHalfEven(std::clamp(passingValue, -kLargestWhole, kLargestWhole) * 100));
        if (passingValue > 0)
            score.passingPercent = percentOf(passingHundreds, maximum);
    }
    return score;
}

std::string ScoreHistory::entry(std::string_view testName, std::string_view date, std::string_view details,
                                const RunScore& score)
{
    std::string name = base::htmlEscape(testName);
    std::string scorePercent = std::to_string(score.scorePercent) + "%";
    std::string passingPercent = std::to_string(score.passingPercent) + "%";
    return fillTemplate(kEntryTemplate, {
        { "%TESTNAME%", name },
        { "%DATE%", date },
        { "%DETAILS%", details },
        { "%SCORE%", score.scoreText },
        { "%PASSING%", score.passingText },
        { "%SPCT%", scorePercent },
        { "%RPCT%", passingPercent },
    });
}

base::Status ScoreHistory::AppendScoreHistory(std::string_view folder, std::string_view details,
                                              std::string_view testName) const
{
    // The folder is named below the base ("\play\"); a leading separator
    // must not make it an absolute path.
    std::string relative = base::replaceAll(base::trimSpaces(folder), "\\", "/");
    while (!relative.empty() && relative.front() == '/')
        relative.erase(0, 1);
    std::string runFolder = base::joinPath(m_base, relative);
    RunScore score = scoreOf(runFolder);

    std::string historyPath = path();
    // The read, the addition and the replacement are one step under the
    // lock: another launcher's entry cannot come in between and be lost. A
    // file system that keeps no locks gets the step without one.
    base::FileLock lock;
    if (lock.acquire(historyPath, m_patience) == base::FileLock::Outcome::Busy)
        return base::Status::failure(
            fmt::format("The score history {} is being written by another program.", historyPath));
    (void)base::createIfMissing(historyPath);
    // A history that cannot be read is left as it is, not started afresh.
    base::Result<std::string> existing = base::readFile(historyPath);
    if (!existing)
        return existing.status();
    std::string text = std::move(existing).value();
    if (text.find("<html>") == std::string::npos)
        text = std::string(kScoreHistoryOpening) + "\r\n\r\n";
    std::string date = m_clock->dateText() + ", " + m_clock->timeText();
    text += entry(testName, date, details, score);
    text += "\r\n";
    return base::writeFileAtomic(historyPath, text);
}

void ScoreHistory::removeStaleTemporaries() const
{
    // The history lies in the base folder or in the configuration folder
    // (see path()); both are looked at, and neither is created for it.
    for (const std::string& folder : { m_base, base::configFolder() })
        (void)base::removeStaleTemporaries(folder, { kScoreHistoryFileName });
}

void ScoreHistory::remove() const
{
    std::string historyPath = path();
    if (!base::fileExists(historyPath))
        return;
    // After an append in progress, which would otherwise put the history
    // back; the deletion was asked for, so it is made even without the lock.
    base::FileLock lock;
    (void)lock.acquire(historyPath, m_patience);
    if (base::fileExists(historyPath))
        (void)base::removeFile(historyPath);
}

}
