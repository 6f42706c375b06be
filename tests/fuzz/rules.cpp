// The generation rules: any rules text parses, and the set built from it
// holds questions of the bank only, each at most once. The first input byte
// seeds the draws and picks the variant; the rest is the rules text.

#include "base/Clock.h"
#include "base/Random.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "prep/PrepRandom.h"
#include "prep/QuestionSetBuilder.h"
#include "prep/RuleLine.h"

#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <set>

using namespace kv;
using data::QuestionField;

namespace {

struct Bank {
    base::Random random;
    base::Clock clock;
    data::Scrambler scrambler { random, clock };
    std::vector<data::QuestionRecord> questions;

    Bank()
    {
        random.setFixedSeed(3);
        clock.setManual({ 2026, 3, 4, 10, 20, 30 });
        const char* categories[] = { "Geo", "History", "Science", "" };
        for (int n = 1; n <= 16; ++n) {
            data::QuestionRecord q;
            std::string id = "B" + std::to_string(100000 + n);
            set(q, QuestionField::QuestionId, id);
            set(q, QuestionField::QuestionType, n % 5 == 0 ? "3" : "1");
            set(q, QuestionField::Weight, std::to_string(n % 10));
            set(q, QuestionField::Category, categories[n % 4]);
            set(q, QuestionField::QuestionText, "Question " + std::to_string(n) + (n % 3 ? " <qid>x" : ""));
            set(q, QuestionField::QuestionScript, n % 4 ? "tag:easy" : "");
            set(q, QuestionField::AnsweredCorrectly, n % 2 ? "1" : "0");
            set(q, QuestionField::ShuffleChoices, n % 2 ? "1" : "0");
            for (int k = 1; k <= 3; ++k) {
                set(q, QuestionField::Choices, "Choice " + std::to_string(k), k);
                set(q, QuestionField::ChoiceCorrect, k == 1 ? "1" : "0", k);
            }
            questions.push_back(q);
        }
    }
    void set(data::QuestionRecord& q, QuestionField f, const std::string& v, int index = 1)
    {
        if (!q.setText(f, v, scrambler, index).ok())
            std::abort();
    }
};

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 8192)
        return 0;
    static Bank bank;
    std::string_view rules = fuzz::asText(data + 1, size - 1);
    for (const std::string& line : prep::splitRuleLines(rules))
        (void)prep::RuleLine::parse(line);

    bank.random.setFixedSeed(data[0]);
    prep::PrepRandom draws(bank.random, bank.clock);
    const auto variant = data[0] & 1 ? prep::PrepVariant::Flashcard : prep::PrepVariant::Client;
    prep::QuestionSetBuilder builder(bank.scrambler, draws, variant);
    std::vector<data::QuestionRecord> set = builder.build(bank.questions, rules);
    if (!builder.shuffleChoices(set).ok())
        std::abort();
    builder.shuffleQuestions(set);

    std::set<std::string> bankIds, seen;
    for (const data::QuestionRecord& q : bank.questions)
        bankIds.insert(q.text(QuestionField::QuestionId, bank.scrambler));
    for (const data::QuestionRecord& q : set) {
        std::string id = q.text(QuestionField::QuestionId, bank.scrambler);
        if (!bankIds.count(id) || !seen.insert(id).second) {
            std::fprintf(stderr, "the set holds %s, which is not a bank question or is there twice\n", id.c_str());
            std::abort();
        }
    }
    return 0;
}
