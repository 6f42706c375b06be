#pragma once

// One line of a generation rules text, recognised by its beginning in upper
// case. The statements are tried in table order, so "MATCH WEIGHT RANGE" is
// found before "MATCH WEIGHT". Lines that match no statement are ignored; so
// is a statement whose argument cannot be read (a "USE" count that is not a
// number, a match line without its two delimiters), and `problem` says why.

#include <string>
#include <string_view>
#include <vector>

namespace kv::prep {

enum class RuleKind {
    Rule,              // starts a rule: every filter "ALL", weights 0 to 9
    MatchWeightRange,  // low and high weight
    MatchWeight,       // one weight: low == high
    MatchCategory,     // text: exact category
    MatchQuestion,     // text: occurs in the question text and its "qid" tag
    MatchAnswer,       // text: occurs in the choice texts
    MatchScriptTag,    // text: occurs in the question script; "<MISSED ONLY>" is special
    Use,               // take `count` questions, or all with `useAll`
    Ignored,
};

struct RuleLine {
    RuleKind kind { RuleKind::Ignored };
    int low { 0 };
    int high { 0 };
    std::string text;
    bool useAll { false };
    int count { 0 };
    std::string problem;  // set when a statement's argument made it be ignored

    // `line` is one line without its line end; surrounding blanks do not count.
    static RuleLine parse(std::string_view line);
};

// The lines of a rules text: CR LF, CR or LF ends a line; a line end at the
// very end does not start another line.
std::vector<std::string> splitRuleLines(std::string_view text);

}
