#include "data/QuestionRecord.h"

#include "base/Vb.h"

namespace kv::data {

namespace {

using K = FieldKind;
using F = QuestionField;

constexpr std::array<RecordField, 19> kFields { {
    { int(F::Reserved1), "Reserved1", 0, 10, 1, K::Reserved },
    { int(F::Reserved2), "Reserved2", 10, 20, 1, K::Reserved },
    { int(F::QuestionId), "QuestionId", 30, 50, 1, K::Scrambled },
    { int(F::Reserved3), "Reserved3", 80, 45, 1, K::Reserved },
    { int(F::QuestionType), "QuestionType", 125, 4, 1, K::Scrambled },
    { int(F::ChoiceCorrect), "ChoiceCorrect", 129, 4, 8, K::Scrambled },
    { int(F::ChoiceSpare), "ChoiceSpare", 161, 4, 8, K::Reserved },
    { int(F::Reserved4), "Reserved4", 193, 5, 1, K::Reserved },
    { int(F::ShuffleChoices), "ShuffleChoices", 198, 5, 1, K::Scrambled },
    { int(F::Weight), "Weight", 203, 5, 1, K::Scrambled },
    { int(F::Exhibit), "Exhibit", 208, 50, 1, K::Scrambled },
    { int(F::AnsweredCorrectly), "AnsweredCorrectly", 258, 5, 1, K::Scrambled },
    { int(F::Category), "Category", 263, 65, 1, K::Scrambled },
    { int(F::PartialCredit), "PartialCredit", 328, 5, 1, K::Scrambled },
    { int(F::Choices), "Choices", 333, 405, 8, K::Scrambled },
    { int(F::QuestionText), "QuestionText", 3573, 2505, 1, K::Scrambled },
    { int(F::Explanation), "Explanation", 6078, 1005, 1, K::Scrambled },
    { int(F::QuestionScript), "QuestionScript", 7083, 2005, 1, K::Scrambled },
    { int(F::Reserved5), "Reserved5", 9088, 100, 1, K::Reserved },
} };

static_assert(isPackedLayout(kFields, QuestionRecord::kSize), "QuestionRecord layout");

}

const std::array<RecordField, 19>& QuestionRecord::fieldTable()
{
    return kFields;
}

QuestionRecord::QuestionRecord()
    : FieldRecord(kFields, kSize)
{
}

int QuestionRecord::correctChoiceCount(const Scrambler& s) const
{
    int count = 0;
    for (int i = 1; i <= kChoiceCount; ++i)
        count += isChoiceCorrect(i, s) ? 1 : 0;
    return count;
}

bool QuestionRecord::hasExhibit(const Scrambler& s) const
{
    std::string exhibit = text(QuestionField::Exhibit, s);
    return !exhibit.empty() && base::right(exhibit, 4) != "NONE";
}

std::string QuestionRecord::questionNumber(const Scrambler& s) const
{
    return questionNumberOf(text(QuestionField::QuestionId, s));
}

std::string QuestionRecord::visibleAnswerKey(const Scrambler& s) const
{
    return visibleAnswerKeyOf(text(QuestionField::Choices, s, 1));
}

std::string QuestionRecord::prompt(bool exactChoiceCount, const Scrambler& s) const
{
    if (isTypedAnswer(s))
        return "Enter the correct answer.";
    if (text(QuestionField::Weight, s) == "0")
        return {};
    int correct = correctChoiceCount(s);
    if (correct <= 1)
        return "Mark the best choice.";
    if (exactChoiceCount)
        return "Mark the best " + std::to_string(correct) + " choices.";
    return "Mark all correct choices.";
}

int QuestionRecord::requiredSelectionCount(bool exactChoiceCount, const Scrambler& s) const
{
    int required = correctChoiceCount(s);
    if (!exactChoiceCount && required > 1)
        required = 0;
    if (isSingleChoice(s))
        required = 1;
    return required;
}

std::string questionNumberOf(std::string_view questionId)
{
    return base::right("000000" + std::string(questionId), 6);
}

std::string visibleAnswerKeyOf(std::string_view key)
{
    std::size_t hidden = key.find("#HIDDEN");
    if (hidden == std::string_view::npos)
        return std::string(key);
    return std::string(key.substr(0, hidden >= 2 ? hidden - 2 : 0));
}

}
