#pragma once

// The fixed arrangements in which the choices of a shuffle-enabled question
// are put, and the closing of empty places. Texts and correct-answer flags
// move together in their stored form, so a correct choice stays correct.

#include "base/Result.h"
#include "prep/PrepVariant.h"

#include <array>

namespace kv::data {
class QuestionRecord;
class Scrambler;
}

namespace kv::prep {

inline constexpr int kArrangementCount = 6;

// Choice k of arrangement t is the old choice permutation[k - 1].
using ChoicePermutation = std::array<int, 8>;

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
};

}
