#include "prep/RuleFilter.h"

#include "base/Vb.h"
#include "prep/QuestionFacts.h"

namespace kv::prep {

namespace {

constexpr const char* kAll = "ALL";

bool occursIn(const std::string& filter, const std::string& folded, const std::string& foldedText)
{
    return filter == kAll || foldedText.find(folded) != std::string::npos;
}

}

RuleFilter::RuleFilter(PrepVariant variant)
    : m_variant(variant)
{
}

void RuleFilter::apply(const RuleLine& line)
{
    switch (line.kind) {
    case RuleKind::Rule:
        m_category = m_question = m_answer = m_scriptTag = kAll;
        m_low = 0;
        m_high = 9;
        break;
    case RuleKind::MatchWeightRange:
    case RuleKind::MatchWeight:
        m_low = line.low;
        m_high = line.high;
        break;
    case RuleKind::MatchCategory:
        m_category = line.text;
        break;
    case RuleKind::MatchQuestion:
        m_question = line.text;
        break;
    case RuleKind::MatchAnswer:
        m_answer = line.text;
        break;
    case RuleKind::MatchScriptTag:
        m_scriptTag = line.text;
        break;
    case RuleKind::Use:
    case RuleKind::Ignored:
        break;
    }
    m_questionFolded = base::lowerCase(m_question);
    m_answerFolded = base::lowerCase(m_answer);
    m_scriptTagFolded = base::lowerCase(m_scriptTag);
}

bool RuleFilter::isMissedOnly() const
{
    return m_variant == PrepVariant::Client && base::equalsNoCase(m_scriptTag, kMissedOnlyTag);
}

bool RuleFilter::matches(QuestionFacts& question) const
{
    if (isMissedOnly())
        return !question.answeredCorrectly();
    // Cheap tests first: the texts are decoded only when a filter needs them.
    double weight = question.weight();
    if (weight < m_low || weight > m_high)
        return false;
    if (m_category != kAll && m_category != question.category())
        return false;
    if (m_scriptTag != kAll && !occursIn(m_scriptTag, m_scriptTagFolded, question.scriptSearchText()))
        return false;
    if (m_answer != kAll && !occursIn(m_answer, m_answerFolded, question.answerSearchText()))
        return false;
    return m_question == kAll || occursIn(m_question, m_questionFolded, question.questionSearchText());
}

}
