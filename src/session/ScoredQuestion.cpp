#include "session/ScoredQuestion.h"

#include "data/QuestionRecord.h"

namespace kv::session {

using data::QuestionField;

ScoredQuestion ScoredQuestion::fromRecord(const data::QuestionRecord& record, const data::Scrambler& scrambler)
{
    ScoredQuestion facts;
    facts.typedAnswer = record.isTypedAnswer(scrambler);
    for (int i = 1; i <= kChoiceCount; ++i) {
        facts.choiceCorrect[i - 1] = record.isChoiceCorrect(i, scrambler);
        facts.choices[i - 1] = record.text(QuestionField::Choices, scrambler, i);
    }
    facts.weight = record.text(QuestionField::Weight, scrambler);
    facts.partialCredit = record.text(QuestionField::PartialCredit, scrambler);
    return facts;
}

std::string ScoredQuestion::firstKeyLine() const
{
    const std::string& key = answerKey();
    return key.substr(0, key.find("\r\n"));
}

}
