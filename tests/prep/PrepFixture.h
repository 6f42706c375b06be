#pragma once

// Small question banks for the preparation tests, built in code.

#include "base/Clock.h"
#include "base/Random.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace prepfixture {

struct Env {
    kv::base::Random random;
    kv::base::Clock clock;
    kv::data::Scrambler scrambler { random, clock };
    explicit Env(std::uint64_t seed = 7)
    {
        random.setFixedSeed(seed);
        clock.setManual({ 2026, 3, 4, 10, 20, 30 });
    }
};

struct Question {
    std::string id {};
    std::string weight { "1" };
    std::string category {};
    std::string text {};
    std::vector<std::string> choices {};
    std::vector<int> correct {};  // 1-based choices marked correct
    std::string type { "1" };
    std::string shuffle { "0" };
    std::string script {};
    std::string answeredCorrectly { "0" };
};

inline kv::data::QuestionRecord makeQuestion(const Question& q, const kv::data::Scrambler& s)
{
    using kv::data::QuestionField;
    kv::data::QuestionRecord r;
    auto set = [&](QuestionField f, const std::string& v, int index = 1) {
        EXPECT_TRUE(r.setText(f, v, s, index).ok()) << v;
    };
    set(QuestionField::QuestionId, q.id);
    set(QuestionField::Weight, q.weight);
    set(QuestionField::Category, q.category);
    set(QuestionField::QuestionText, q.text.empty() ? "Question " + q.id : q.text);
    set(QuestionField::QuestionType, q.type);
    set(QuestionField::ShuffleChoices, q.shuffle);
    set(QuestionField::QuestionScript, q.script);
    set(QuestionField::AnsweredCorrectly, q.answeredCorrectly);
    for (int k = 1; k <= kv::data::kChoiceCount; ++k) {
        std::string text = k <= int(q.choices.size()) ? q.choices[k - 1] : "";
        set(QuestionField::Choices, text, k);
        bool isCorrect = std::find(q.correct.begin(), q.correct.end(), k) != q.correct.end();
        set(QuestionField::ChoiceCorrect, isCorrect ? "1" : "0", k);
    }
    return r;
}

inline std::string idOf(const kv::data::QuestionRecord& r, const kv::data::Scrambler& s)
{
    return r.text(kv::data::QuestionField::QuestionId, s);
}

inline std::vector<std::string> idsOf(const std::vector<kv::data::QuestionRecord>& set, const kv::data::Scrambler& s)
{
    std::vector<std::string> ids;
    for (const auto& r : set)
        ids.push_back(idOf(r, s));
    return ids;
}

}
