#pragma once

// The fixed arrangements in which the choices of a shuffle-enabled question
// are put, and the closing of empty places. Texts and correct-answer flags
// move together in their stored form, so a correct choice stays correct.

#include "base/Result.h"
#include "prep/PrepVariant.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kv::data {
class QuestionRecord;
class Scrambler;
}

namespace kv::prep {

inline constexpr int kArrangementCount = 6;

// Choice k of arrangement t is the old choice permutation[k - 1].
using ChoicePermutation = std::array<int, 8>;

// The stored width of a choice's correct-answer flag.
inline constexpr std::size_t kChoiceFlagWidth = 4;

// Where each choice of a question comes from once its choices are arranged
// and closed up: place k takes old place from[k]'s text and flag, or, for 0,
// is emptied with the stored "0" in emptiedFlags[k] (places from 1). Small
// and flat: a set's layouts are held for all its questions at once.
struct ChoiceLayout {
    std::array<std::int8_t, 9> from {};
    std::array<std::array<char, kChoiceFlagWidth>, 9> emptiedFlags {};
};

// What the layout of a question's choices depends on: whether they are
// arranged at all (a question of type "1" with ShuffleChoices "1") and, when
// they are, which of them are empty (places from 1).
struct ChoiceShape {
    bool arranged { false };
    std::array<bool, 9> empty {};
};

class ChoiceArrangement {
public:
    // Arrangement t (1..6) of the table.
    static const ChoicePermutation& permutation(int t);
    // How many arrangements a variant draws from, and which table row its t-th one is
    // (the flashcard program has no arrangement 5 and draws 1..5).
    static int arrangementCount(PrepVariant variant);
    static int tableRow(PrepVariant variant, int t);

    // Puts the choices of `record` in arrangement t.
    static void arrange(data::QuestionRecord& record, int t);
    // Seven passes, k from 7 down to 1: an empty choice k takes choice k + 1's
    // text and flag, and choice k + 1 becomes empty with the flag "0" (stored
    // afresh). Empty choices end up last, the others keep their order.
    static base::Status closeGaps(data::QuestionRecord& record, const data::Scrambler& scrambler);

    // What arrange (with table row t; 0 for none) and closeGaps do to `record`,
    // worked out without changing it; it draws for the emptied flags just as
    // they do, so apply() then gives the very record they give.
    static base::Result<ChoiceLayout> plan(const data::QuestionRecord& record, int t, const data::Scrambler& scrambler);
    // The same from the question's shape alone (its choices' emptiness counts, not their texts).
    static base::Result<ChoiceLayout> plan(const ChoiceShape& shape, int t, const data::Scrambler& scrambler);
    static ChoiceShape shapeOf(const data::QuestionRecord& record, const data::Scrambler& scrambler);
    static void apply(data::QuestionRecord& record, const ChoiceLayout& layout, const data::Scrambler& scrambler);
};

}
