#pragma once

// One question of a question file (kvqd.dat, OrigQ.dat): 9188 bytes of text
// fields, most of them scrambled.

#include "data/FieldRecord.h"

#include <array>

namespace kv::data {

enum class QuestionField {
    Reserved1,
    Reserved2,
    QuestionId,
    Reserved3,
    QuestionType,
    ChoiceCorrect,  // 8 elements
    ChoiceSpare,    // 8 elements
    Reserved4,
    ShuffleChoices,
    Weight,
    Exhibit,
    AnsweredCorrectly,
    Category,
    PartialCredit,
    Choices,  // 8 elements
    QuestionText,
    Explanation,
    QuestionScript,
    Reserved5,
};

inline constexpr int kChoiceCount = 8;

class QuestionRecord : public FieldRecord {
public:
    static constexpr std::size_t kSize = 9188;
    static const std::array<RecordField, 19>& fieldTable();
    static const RecordField& field(QuestionField f) { return fieldTable()[static_cast<int>(f)]; }

    QuestionRecord();  // all bytes NUL: a record never written

    std::string text(QuestionField f, const Scrambler& s, int index = 1) const { return FieldRecord::text(field(f), s, index); }
    base::Status setText(QuestionField f, std::string_view v, const Scrambler& s, int index = 1)
    {
        return FieldRecord::setText(field(f), v, s, index);
    }

    bool isTypedAnswer(const Scrambler& s) const { return text(QuestionField::QuestionType, s) == "3"; }
    bool isSingleChoice(const Scrambler& s) const { return text(QuestionField::QuestionType, s) == "2"; }
    bool isChoiceCorrect(int choice, const Scrambler& s) const { return text(QuestionField::ChoiceCorrect, s, choice) == "1"; }
    int correctChoiceCount(const Scrambler& s) const;
    // A value whose last four characters are "NONE" means no exhibit.
    bool hasExhibit(const Scrambler& s) const;

    // The six-character number by which scripts and reports name the question.
    std::string questionNumber(const Scrambler& s) const;
    // Choice 1 of a typed-answer question without its hidden part.
    std::string visibleAnswerKey(const Scrambler& s) const;
    // "Mark the best choice." and its kin; empty for an unscored question.
    std::string prompt(bool exactChoiceCount, const Scrambler& s) const;
    // How many choices must be selected; 0 = no requirement.
    int requiredSelectionCount(bool exactChoiceCount, const Scrambler& s) const;
};

// The number of a question identifier: "000000" put in front, the last six characters kept.
std::string questionNumberOf(std::string_view questionId);
// An answer key cut before its first "#HIDDEN" together with the two characters before it.
std::string visibleAnswerKeyOf(std::string_view key);

}
