#include "script/ForLoopRewriter.h"

#include "base/Vb.h"

namespace kv::script {

namespace {

// A line as the loop rewrite reads it: tabs removed first, so that an
// indentation of tabs and blanks mixed still leaves the keyword in front.
std::string cleanLine(std::string_view line)
{
    return base::trimSpaces(base::replaceAll(line, "\t", ""));
}

std::vector<std::string> splitAtLineEnds(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Words separated by blanks; a run of blanks counts as one separator.
std::vector<std::string> wordsOf(std::string_view line)
{
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < line.size()) {
        if (line[start] == ' ') {
            ++start;
            continue;
        }
        std::size_t end = line.find(' ', start);
        if (end == std::string_view::npos)
            end = line.size();
        words.emplace_back(line.substr(start, end - start));
        start = end;
    }
    return words;
}

bool isForLine(std::string_view line)
{
    return line.size() > 4 && base::startsWithNoCase(line, "for ");
}

void report(std::vector<ScriptProblem>* problems, ScriptProblemKind kind, std::string message)
{
    if (problems)
        problems->push_back(ScriptProblem { kind, "KVScript Error", std::move(message) });
}

}

std::string RewriteForLoops(std::string_view text, std::vector<ScriptProblem>* problems)
{
    std::vector<std::string> lines = splitAtLineEnds(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i] = cleanLine(lines[i]);
        if (!isForLine(lines[i]))
            continue;
        std::vector<std::string> w = wordsOf(lines[i]);
        if (w.size() < 6) {
            report(problems, ScriptProblemKind::MalformedLoop,
                   "The loop \"" + lines[i] + "\" does not read \"for variable = start to end\"; it is ignored.");
            continue;
        }
        std::string sub = "KVS_7_" + std::to_string(i) + "_SUB";
        std::string header = lines[i];
        lines[i] = w[1] + " = " + w[3] + " :: " + sub;

        std::string closing = "next " + base::lowerCase(w[1]);
        bool closed = false;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            if (base::lowerCase(cleanLine(lines[j])) != closing)
                continue;
            lines[j] = w[1] + " = " + w[1] + " + 1 :: If " + w[1] + " <= " + w[5] + " :: Call " + sub
                + " :: End If :: End " + sub;
            closed = true;
            break;
        }
        if (!closed)
            report(problems, ScriptProblemKind::LoopWithoutNext,
                   "The loop \"" + header + "\" has no line \"next " + w[1] + "\"; its body runs once.");
    }

    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

}
