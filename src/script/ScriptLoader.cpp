#include "script/ScriptLoader.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "data/ScriptFile.h"
#include "script/ForLoopRewriter.h"

#include <algorithm>
#include <filesystem>

namespace kv::script {

namespace {

constexpr std::string_view kIncludeDirective = "#INCLUDE ";
constexpr std::string_view kIncludeMarker = "&KVS-FILE;";
constexpr std::string_view kLineEnd = "\r\n";
// Backstops against includes that multiply without end (for instance through
// literal include markers): far beyond any real script.
constexpr int kMaxIncludeRounds = 10000;
constexpr std::size_t kMaxScriptBytes = 64u << 20;

// Lines of a text file: ended by CR LF, CR or LF; a last line without an end counts.
std::vector<std::string> readLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
    }
    return lines;
}

// A line of the script while includes are expanded, with the files it came
// through, so that a file including itself is recognised.
struct SourceLine {
    std::string text;
    std::vector<std::string> includedFrom;
};

ScriptProblem problem(ScriptProblemKind kind, std::string detail)
{
    std::string message = ScriptLoader::kProblemText;
    if (!detail.empty())
        message += "\r\n\r\n" + detail;
    return ScriptProblem { kind, ScriptLoader::kProblemTitle, std::move(message) };
}

// The identity of a file for the self-include guard.
std::string fileIdentity(std::string_view path)
{
    std::error_code ec;
    std::filesystem::path local = base::localPath(path);
    std::filesystem::path canonical = std::filesystem::weakly_canonical(local, ec);
    return (ec ? local : canonical).string();
}

// Expands every "#INCLUDE " directive, first occurrence first: the directive
// and the rest of its line become the marker "&KVS-FILE;", and every marker
// in the whole text is replaced by the included file's lines.
std::optional<ScriptProblem> expandIncludes(std::vector<SourceLine>& lines, const std::string& folder)
{
    for (int round = 0;; ++round) {
        auto at = lines.end();
        std::size_t position = std::string::npos;
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            position = base::findNoCase(it->text, kIncludeDirective);
            if (position != std::string::npos) {
                at = it;
                break;
            }
        }
        if (at == lines.end())
            return std::nullopt;
        if (round >= kMaxIncludeRounds)
            return problem(ScriptProblemKind::TooLarge, "The script's includes do not come to an end.");

        // The name runs to the line end; trailing blanks name no file.
        std::string name = base::trimRightSpaces(std::string_view(at->text).substr(position + kIncludeDirective.size()));
        // A name with a drive or root is read where it says; any other name is
        // a file of the test folder and may not climb out of it.
        if (!base::isAbsolutePath(name) && !base::staysInsideFolder(name))
            return problem(ScriptProblemKind::OutsideInclude, "This included file is outside the test folder: " + name);
        std::string path = base::joinPath(folder, name);
        std::string identity = fileIdentity(path);
        if (std::find(at->includedFrom.begin(), at->includedFrom.end(), identity) != at->includedFrom.end())
            return problem(ScriptProblemKind::SelfInclude, "This file includes itself: " + name);
        base::Result<std::string> content = base::readFile(path);
        if (!content)
            return problem(ScriptProblemKind::MissingInclude, "This included file cannot be read: " + name);

        std::string included;
        for (const std::string& line : readLines(*content)) {
            included += line;
            included += kLineEnd;
        }
        at->text = at->text.substr(0, position) + std::string(kIncludeMarker);

        std::vector<SourceLine> expanded;
        expanded.reserve(lines.size());
        std::size_t total = 0;
        for (SourceLine& line : lines) {
            if (line.text.find(kIncludeMarker) == std::string::npos) {
                total += line.text.size() + 2;
                expanded.push_back(std::move(line));
                continue;
            }
            std::vector<std::string> from = line.includedFrom;
            from.push_back(identity);
            std::string replaced = base::replaceAll(line.text, kIncludeMarker, included);
            // The replaced text ends where the marker's line ended: cut it at its own line ends.
            std::size_t start = 0;
            for (;;) {
                std::size_t end = replaced.find(kLineEnd, start);
                std::string piece = replaced.substr(start, end == std::string::npos ? std::string::npos : end - start);
                total += piece.size() + 2;
                expanded.push_back(SourceLine { std::move(piece), from });
                if (end == std::string::npos)
                    break;
                start = end + kLineEnd.size();
            }
        }
        lines = std::move(expanded);
        if (total > kMaxScriptBytes)
            return problem(ScriptProblemKind::TooLarge, "The script and its includes are too large.");
    }
}

bool isDroppedLine(std::string_view line)
{
    std::string trimmed = base::trimSpaces(line);
    return trimmed.size() <= 1 || trimmed.starts_with('\'') || trimmed.starts_with("//");
}

}

ScriptLoader::ScriptLoader(std::string testFolder, std::string testName)
    : m_folder(std::move(testFolder))
    , m_testName(std::move(testName))
{
}

ScriptLoadOutcome ScriptLoader::LoadTestScript() const
{
    std::string path = base::joinPath(m_folder, data::kScriptFileName);
    // A missing or unreadable file decodes to nothing, which the integrity check refuses.
    base::Result<std::string> stored = base::readFile(path);
    return loadDecoded(data::ScriptFile::decode(stored ? *stored : std::string()));
}

ScriptLoadOutcome ScriptLoader::loadDecoded(std::string_view decoded) const
{
    ScriptLoadOutcome outcome;

    base::Result<std::string> checked = data::ScriptFile::checkIntegrity(decoded, m_testName);
    if (!checked) {
        outcome.failure = problem(ScriptProblemKind::Integrity, "");
        return outcome;
    }

    std::vector<SourceLine> source;
    for (std::string& line : readLines(*checked))
        source.push_back(SourceLine { std::move(line), {} });
    if (std::optional<ScriptProblem> failed = expandIncludes(source, m_folder)) {
        outcome.failure = std::move(failed);
        return outcome;
    }

    std::string text;
    for (const SourceLine& line : source) {
        text += line.text;
        text += kLineEnd;
    }
    text = RewriteForLoops(text, &outcome.notices);
    // A blank and an underscore at a line end continue the line on the next one.
    text = base::replaceAll(text, " _\r\n", "");
    text = base::replaceAll(text, " :: ", kLineEnd);

    std::vector<std::string> kept;
    for (const std::string& line : readLines(text)) {
        if (isDroppedLine(line))
            continue;
        kept.push_back(base::trimSpaces(base::replaceAll(line, "\t", "")));
    }
    if (kept.size() > static_cast<std::size_t>(TestScriptTable::kCapacity)) {
        outcome.failure = problem(ScriptProblemKind::TooLarge,
                                  "The script has " + std::to_string(kept.size()) + " lines; at most "
                                      + std::to_string(TestScriptTable::kCapacity) + " can be loaded.");
        return outcome;
    }
    outcome.table = TestScriptTable(std::move(kept));
    return outcome;
}

}
