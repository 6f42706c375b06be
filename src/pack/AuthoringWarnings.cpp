#include "pack/AuthoringWarnings.h"

#include "base/Cp1252.h"
#include "base/Vb.h"
#include "data/Scrambler.h"
#include "pack/TestReferences.h"

#include <fmt/format.h>

#include <string_view>

namespace kv::pack {

using data::HeaderField;
using data::QuestionField;
using data::QuestionRecord;

namespace {

// The first characters that make a key line a rule rather than the answer itself.
constexpr std::string_view kRuleCharacters = "!@$&*^";

// Why a question's partial credit can never be earned, or "" when it can.
// A partly right answer needs some but not all correct choices checked and
// no wrong one (see the checking of answers).
std::string partialCreditProblem(const QuestionRecord& q, const data::Scrambler& s, bool exactChoiceCount)
{
    if (q.isTypedAnswer(s))
        return "a typed answer is either right or wrong";
    if (q.isSingleChoice(s))
        return "a single-answer question takes exactly one choice";
    int correct = q.correctChoiceCount(s);
    if (correct < 2)
        return "the question has only one correct choice";
    if (exactChoiceCount)
        return fmt::format("exact_choice_count makes the student mark exactly {} choices, so a partly right answer "
                           "always holds a wrong one; set exact_choice_count: false in the header",
                           correct);
    return {};
}

}

std::vector<std::string> AuthoringWarnings::check(const FolderImage& image, const data::Scrambler& s)
{
    std::vector<std::string> warnings;
    if (!image.header)
        return warnings;
    bool exactChoiceCount = image.header->flag(HeaderField::ExactChoiceCount, s);
    for (std::size_t i = 0; i < image.questions.size(); ++i) {
        const QuestionRecord& q = image.questions[i];
        std::string where = "kvqd.dat, " + TestReferences::describeQuestion(static_cast<int>(i + 1), q, s);
        std::string level = base::trimSpaces(q.text(QuestionField::PartialCredit, s));
        if (level.size() == 1 && level[0] >= '1' && level[0] <= '6' && q.text(QuestionField::Weight, s) != "0") {
            std::string why = partialCreditProblem(q, s, exactChoiceCount);
            if (!why.empty())
                warnings.push_back(fmt::format("{}: partial credit {} can never be earned: {}", where, level, why));
        }
        if (!q.isTypedAnswer(s))
            continue;
        for (const std::string& keyLine : base::split(q.visibleAnswerKey(s), '\n')) {
            std::string line = base::trimSpaces(keyLine);
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            line = base::trimSpaces(line);
            if (!line.empty() && kRuleCharacters.find(line[0]) != std::string_view::npos)
                warnings.push_back(fmt::format(
                    "{}: the answer key's visible line \"{}\" is shown to the student with its rule character "
                    "\"{}\"; put the answer itself first and the rule after a line #HIDDEN",
                    where, base::cp1252ToUtf8(line), line.substr(0, 1)));
        }
    }
    return warnings;
}

}
