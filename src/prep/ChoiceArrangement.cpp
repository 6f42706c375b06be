#include "prep/ChoiceArrangement.h"

#include "data/QuestionRecord.h"
#include "data/Scrambler.h"

#include <string>

namespace kv::prep {

using data::QuestionField;
using data::QuestionRecord;

namespace {

constexpr std::array<ChoicePermutation, kArrangementCount> kArrangements { {
    { 1, 2, 3, 4, 5, 6, 7, 8 },
    { 2, 4, 3, 5, 8, 1, 7, 6 },
    { 8, 1, 7, 2, 6, 3, 5, 4 },
    { 2, 6, 1, 7, 8, 4, 3, 5 },
    { 3, 4, 1, 2, 7, 8, 5, 6 },
    { 6, 5, 2, 7, 1, 4, 8, 3 },
} };

constexpr std::array<int, 5> kFlashcardRows { 1, 2, 3, 4, 6 };

}

const ChoicePermutation& ChoiceArrangement::permutation(int t)
{
    return kArrangements[static_cast<std::size_t>(t < 1 ? 0 : t > kArrangementCount ? kArrangementCount - 1 : t - 1)];
}

int ChoiceArrangement::arrangementCount(PrepVariant variant)
{
    return variant == PrepVariant::Flashcard ? static_cast<int>(kFlashcardRows.size()) : kArrangementCount;
}

int ChoiceArrangement::tableRow(PrepVariant variant, int t)
{
    if (variant != PrepVariant::Flashcard)
        return t;
    return kFlashcardRows[static_cast<std::size_t>(t < 1 ? 0 : t > 5 ? 4 : t - 1)];
}

void ChoiceArrangement::arrange(QuestionRecord& record, int t)
{
    const auto& texts = QuestionRecord::field(QuestionField::Choices);
    const auto& flags = QuestionRecord::field(QuestionField::ChoiceCorrect);
    std::array<std::string, data::kChoiceCount> oldTexts;
    std::array<std::string, data::kChoiceCount> oldFlags;
    for (int k = 1; k <= data::kChoiceCount; ++k) {
        oldTexts[k - 1] = std::string(record.rawElement(texts, k));
        oldFlags[k - 1] = std::string(record.rawElement(flags, k));
    }
    const ChoicePermutation& p = permutation(t);
    for (int k = 1; k <= data::kChoiceCount; ++k) {
        record.setRawElement(texts, oldTexts[p[k - 1] - 1], k);
        record.setRawElement(flags, oldFlags[p[k - 1] - 1], k);
    }
}

base::Status ChoiceArrangement::closeGaps(QuestionRecord& record, const data::Scrambler& scrambler)
{
    const auto& texts = QuestionRecord::field(QuestionField::Choices);
    const auto& flags = QuestionRecord::field(QuestionField::ChoiceCorrect);
    // Whether a place is empty moves with its text; decode each place once.
    std::array<bool, data::kChoiceCount + 1> empty {};
    for (int k = 1; k <= data::kChoiceCount; ++k)
        empty[k] = record.text(QuestionField::Choices, scrambler, k).empty();
    for (int pass = 0; pass < 7; ++pass) {
        for (int k = 7; k >= 1; --k) {
            if (!empty[k])
                continue;
            record.setRawElement(texts, std::string(record.rawElement(texts, k + 1)), k);
            record.setRawElement(flags, std::string(record.rawElement(flags, k + 1)), k);
            empty[k] = empty[k + 1];
            if (base::Status s = record.setText(QuestionField::Choices, "", scrambler, k + 1); !s)
                return s;
            if (base::Status s = record.setText(QuestionField::ChoiceCorrect, "0", scrambler, k + 1); !s)
                return s;
            empty[k + 1] = true;
        }
    }
    return {};
}

}
