#include "prep/QuestionFacts.h"

#include "base/Vb.h"
#include "data/QuestionRecord.h"

namespace kv::prep {

using data::QuestionField;

QuestionFacts::QuestionFacts(const data::QuestionRecord& record, const data::Scrambler& scrambler,
                             const TextResolver& resolver)
    : m_record(&record)
    , m_scrambler(&scrambler)
    , m_resolver(&resolver)
{
}

QuestionFacts::QuestionFacts(QuestionLookup& lookup, std::size_t index, const data::Scrambler& scrambler,
                             const TextResolver& resolver)
    : m_lookup(&lookup)
    , m_index(index)
    , m_scrambler(&scrambler)
    , m_resolver(&resolver)
{
}

const std::string& QuestionFacts::category()
{
    if (!m_category)
        m_category = record().text(QuestionField::Category, *m_scrambler);
    return *m_category;
}

double QuestionFacts::weight()
{
    if (!m_weight)
        m_weight = base::valueOf(record().text(QuestionField::Weight, *m_scrambler));
    return *m_weight;
}

const std::string& QuestionFacts::questionSearchText()
{
    if (!m_questionText) {
        std::string stored = record().text(QuestionField::QuestionText, *m_scrambler);
        std::string text = *m_resolver ? (*m_resolver)(stored) : stored;
        text += "\r\nqid";
        text += base::right(record().text(QuestionField::QuestionId, *m_scrambler), 6);
        m_questionText = base::lowerCase(text);
    }
    return *m_questionText;
}

const std::string& QuestionFacts::answerSearchText()
{
    if (!m_answerText) {
        std::string text;
        for (int choice = 1; choice <= data::kChoiceCount; ++choice) {
            text += record().text(QuestionField::Choices, *m_scrambler, choice);
            text += ' ';
        }
        m_answerText = base::lowerCase(text);
    }
    return *m_answerText;
}

const std::string& QuestionFacts::scriptSearchText()
{
    if (!m_script)
        m_script = base::lowerCase(record().text(QuestionField::QuestionScript, *m_scrambler));
    return *m_script;
}

void QuestionFacts::takeFrom(const data::QuestionRecord& record, bool shape)
{
    if (!m_weight)
        m_weight = base::valueOf(record.text(QuestionField::Weight, *m_scrambler));
    if (shape && !m_choiceShape)
        m_choiceShape = ChoiceArrangement::shapeOf(record, *m_scrambler);
}

const ChoiceShape& QuestionFacts::choiceShape()
{
    if (!m_choiceShape)
        m_choiceShape = ChoiceArrangement::shapeOf(record(), *m_scrambler);
    return *m_choiceShape;
}

bool QuestionFacts::answeredCorrectly()
{
    if (!m_answeredCorrectly)
        m_answeredCorrectly = record().text(QuestionField::AnsweredCorrectly, *m_scrambler) == "1";
    return *m_answeredCorrectly;
}

}
