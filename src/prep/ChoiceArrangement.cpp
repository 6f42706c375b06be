#include "prep/ChoiceArrangement.h"

#include "data/QuestionRecord.h"
#include "data/Scrambler.h"

#include <algorithm>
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
    base::Result<ChoiceLayout> layout = plan(record, 0, scrambler);
    if (!layout)
        return layout.status();
    apply(record, *layout, scrambler);
    return {};
}

ChoiceShape ChoiceArrangement::shapeOf(const QuestionRecord& record, const data::Scrambler& scrambler)
{
    ChoiceShape shape;
    shape.arranged = record.text(QuestionField::QuestionType, scrambler) == "1"
                     && record.text(QuestionField::ShuffleChoices, scrambler) == "1";
    if (shape.arranged) {
        for (int k = 1; k <= data::kChoiceCount; ++k)
            shape.empty[static_cast<std::size_t>(k)] = record.text(QuestionField::Choices, scrambler, k).empty();
    }
    return shape;
}

base::Result<ChoiceLayout> ChoiceArrangement::plan(const QuestionRecord& record, int t, const data::Scrambler& scrambler)
{
    ChoiceShape shape;
    for (int k = 1; k <= data::kChoiceCount; ++k)
        shape.empty[static_cast<std::size_t>(k)] = record.text(QuestionField::Choices, scrambler, k).empty();
    return plan(shape, t, scrambler);
}

base::Result<ChoiceLayout> ChoiceArrangement::plan(const ChoiceShape& shape, int t, const data::Scrambler& scrambler)
{
    // The places are closed up as seven passes from place 7 down to place 1:
    // an empty place takes the next place's text and flag, and the next place
    // becomes an empty text flagged "0". The passes are followed on place
    // numbers only (0 for an emptied place); each emptied place is scrambled
    // once, in place order, instead of at every move.
    constexpr int kEmptied = 0;
    ChoiceLayout layout;
    std::array<bool, data::kChoiceCount + 1> empty {};
    for (int k = 1; k <= data::kChoiceCount; ++k) {
        layout.from[k] = static_cast<std::int8_t>(t == 0 ? k : permutation(t)[k - 1]);
        empty[k] = shape.empty[static_cast<std::size_t>(layout.from[k])];
    }
    bool moved = false;
    for (int pass = 0; pass < 7; ++pass) {
        for (int k = 7; k >= 1; --k) {
            if (!empty[k])
                continue;
            layout.from[k] = layout.from[k + 1];
            empty[k] = empty[k + 1];
            layout.from[k + 1] = kEmptied;
            empty[k + 1] = true;
            moved = true;
        }
    }
    if (!moved)
        return layout;
    // Each emptied place's "0", stored as a flag is (no whole record made for it).
    const auto& flags = QuestionRecord::field(QuestionField::ChoiceCorrect);
    for (int k = 1; k <= data::kChoiceCount; ++k) {
        if (layout.from[k] != kEmptied)
            continue;
        base::Result<std::string> stored = data::FieldRecord::storedText(flags, "0", scrambler);
        if (!stored)
            return stored.error();
        if (stored->size() != kChoiceFlagWidth)
            return base::Error { "A choice's correct-answer flag is not " + std::to_string(kChoiceFlagWidth) + " bytes wide." };
        std::copy_n(stored->data(), kChoiceFlagWidth, layout.emptiedFlags[k].data());
    }
    return layout;
}

void ChoiceArrangement::apply(QuestionRecord& record, const ChoiceLayout& layout, const data::Scrambler& scrambler)
{
    const auto& texts = QuestionRecord::field(QuestionField::Choices);
    const auto& flags = QuestionRecord::field(QuestionField::ChoiceCorrect);
    // The old texts and flags, each field copied whole once: the places are
    // overwritten one after the other.
    const std::string oldTexts(std::string_view(record.bytes()).substr(texts.offset, std::size_t(texts.width) * texts.count));
    const std::string oldFlags(std::string_view(record.bytes()).substr(flags.offset, std::size_t(flags.width) * flags.count));
    auto old = [](std::string_view all, const data::RecordField& field, int place) {
        return all.substr(std::size_t(field.width) * std::size_t(place - 1), field.width);
    };
    for (int k = 1; k <= data::kChoiceCount; ++k) {
        if (layout.from[k] != 0) {
            record.setRawElement(texts, old(oldTexts, texts, layout.from[k]), k);
            record.setRawElement(flags, old(oldFlags, flags, layout.from[k]), k);
            continue;
        }
        (void)record.setText(QuestionField::Choices, "", scrambler, k);  // an empty text draws nothing
        record.setRawElement(flags, std::string_view(layout.emptiedFlags[k].data(), kChoiceFlagWidth), k);
    }
}

}
