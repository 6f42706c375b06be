#pragma once

// Small question banks built in code, for the test-folder tests.

#include "base/Clock.h"
#include "base/File.h"
#include "base/Random.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

struct DataEnv {
    kv::base::Random random;
    kv::base::Clock clock;
    kv::data::Scrambler scrambler { random, clock };
    DataEnv()
    {
        random.setFixedSeed(11);
        clock.setManual({ 2026, 3, 4, 10, 20, 30 });
    }
};

// A choice question "Q<id>" with every kind of field filled, reserved bytes included.
inline kv::data::QuestionRecord makeQuestion(const kv::data::Scrambler& s, int id, const std::string& answered = "0")
{
    using kv::data::QuestionField;
    kv::data::QuestionRecord q;
    std::string bytes(kv::data::QuestionRecord::kSize, ' ');
    for (std::size_t i = 0; i < bytes.size(); i += 97)
        bytes[i] = static_cast<char>('a' + (i + id) % 26);  // reserved fields carry something
    EXPECT_TRUE(q.setBytes(bytes).ok());
    std::string tag = std::to_string(id);
    EXPECT_TRUE(q.setText(QuestionField::QuestionId, "Q" + tag, s).ok());
    EXPECT_TRUE(q.setText(QuestionField::QuestionType, "1", s).ok());
    EXPECT_TRUE(q.setText(QuestionField::ChoiceCorrect, "1", s, 1).ok());
    EXPECT_TRUE(q.setText(QuestionField::ChoiceCorrect, "0", s, 2).ok());
    EXPECT_TRUE(q.setText(QuestionField::Weight, "1", s).ok());
    EXPECT_TRUE(q.setText(QuestionField::AnsweredCorrectly, answered, s).ok());
    EXPECT_TRUE(q.setText(QuestionField::Category, "Category " + std::to_string(id % 3), s).ok());
    EXPECT_TRUE(q.setText(QuestionField::Choices, "Right answer of " + tag, s, 1).ok());
    EXPECT_TRUE(q.setText(QuestionField::Choices, "Wrong answer of " + tag, s, 2).ok());
    EXPECT_TRUE(q.setText(QuestionField::QuestionText, "Question number " + tag + "?", s).ok());
    EXPECT_TRUE(q.setText(QuestionField::Explanation, "Because " + tag + ".", s).ok());
    return q;
}

inline std::vector<kv::data::QuestionRecord> makeBank(const kv::data::Scrambler& s, int count, const std::string& answered = "0")
{
    std::vector<kv::data::QuestionRecord> bank;
    for (int id = 1; id <= count; ++id)
        bank.push_back(makeQuestion(s, id, answered));
    return bank;
}

inline std::string bytesOf(const std::vector<kv::data::QuestionRecord>& records)
{
    std::string out;
    for (const auto& r : records)
        out += r.bytes();
    return out;
}

inline void putFile(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(kv::base::writeFileAtomic(path, bytes).ok()) << path;
}

inline std::string fileBytes(const std::string& path)
{
    kv::base::Result<std::string> bytes = kv::base::readFile(path);
    return bytes ? *bytes : std::string("<missing>");
}

// The AnsweredCorrectly values of a question file, in record order.
inline std::vector<std::string> answeredValues(const std::string& bytes, const kv::data::Scrambler& s)
{
    std::vector<std::string> out;
    for (std::size_t at = 0; at + kv::data::QuestionRecord::kSize <= bytes.size(); at += kv::data::QuestionRecord::kSize) {
        kv::data::QuestionRecord q;
        EXPECT_TRUE(q.setBytes(bytes.substr(at, kv::data::QuestionRecord::kSize)).ok());
        out.push_back(q.text(kv::data::QuestionField::AnsweredCorrectly, s));
    }
    return out;
}

// True when two question files hold the same records byte for byte outside AnsweredCorrectly.
inline bool sameApartFromAnswered(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    const auto& field = kv::data::QuestionRecord::field(kv::data::QuestionField::AnsweredCorrectly);
    for (std::size_t i = 0; i < a.size(); ++i) {
        std::size_t inRecord = i % kv::data::QuestionRecord::kSize;
        if (inRecord >= field.offset && inRecord < field.end())
            continue;
        if (a[i] != b[i])
            return false;
    }
    return true;
}
