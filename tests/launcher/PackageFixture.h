#pragma once

// Writes a small launcher package for the tests: the catalogue files, and
// test folders with a header and question records as the authoring side
// stores them.

#include "base/Clock.h"
#include "base/File.h"
#include "base/Random.h"
#include "data/AnswerState.h"
#include "data/QuestionFile.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/SessionLog.h"
#include "data/TestHeader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

struct FixtureTest {
    std::string name;
    std::string description;
    std::vector<std::string> categories;  // one question per entry
    std::string totalPoints { "100" };
    std::string passingScore { "75" };
};

class PackageFixture {
public:
    explicit PackageFixture(std::string base) : m_base(std::move(base)) { }

    const std::string& base() const { return m_base; }
    std::string folder(int k) const { return m_base + std::to_string(k) + "/"; }

    static std::string padded(std::string text, std::size_t width)
    {
        text.resize(width, ' ');
        return text;
    }

    void writeConfig(const std::string& notice, const std::string& title) const
    {
        std::string record = padded(notice, 100) + padded("", 40) + padded(title, 50) + padded("", 40);
        ASSERT_TRUE(kv::base::writeFileAtomic(m_base + "lpcfg.dat", record).ok());
    }

    // One xlptest.dat record per name (an empty name is a record without a test).
    void writeTestList(const std::vector<std::string>& names) const
    {
        std::string file;
        for (const std::string& name : names)
            file += padded("", 100) + padded(name, 50) + padded("", 500);
        ASSERT_TRUE(kv::base::writeFileAtomic(m_base + "xlptest.dat", file).ok());
    }

    void writeTestFolder(int k, const FixtureTest& test)
    {
        std::string dir = folder(k);
        ASSERT_TRUE(kv::base::createFolder(dir).ok());
        auto header = kv::data::TestHeader::withDefaults(m_scrambler, m_clock);
        ASSERT_TRUE(header.ok());
        using F = kv::data::HeaderField;
        ASSERT_TRUE(header->setText(F::TestName, test.name, m_scrambler).ok());
        ASSERT_TRUE(header->setText(F::Description, test.description, m_scrambler).ok());
        ASSERT_TRUE(header->setText(F::TotalPoints, test.totalPoints, m_scrambler).ok());
        ASSERT_TRUE(header->setText(F::PassingScore, test.passingScore, m_scrambler).ok());
        ASSERT_TRUE(kv::base::writeFileAtomic(dir + "Test.dat", header->bytes()).ok());
        std::vector<kv::data::QuestionRecord> records;
        for (std::size_t i = 0; i < test.categories.size(); ++i) {
            kv::data::QuestionRecord record;
            using Q = kv::data::QuestionField;
            ASSERT_TRUE(record.setText(Q::QuestionId, std::to_string(i + 1), m_scrambler).ok());
            ASSERT_TRUE(record.setText(Q::Category, test.categories[i], m_scrambler).ok());
            ASSERT_TRUE(record.setText(Q::QuestionText, "Question " + std::to_string(i + 1), m_scrambler).ok());
            records.push_back(record);
        }
        ASSERT_TRUE(kv::data::QuestionFile(dir + "kvqd.dat").writeAll(records).ok());
    }

    static kv::data::AnswerState answer(kv::data::AnswerResult result, float points, std::string level = {})
    {
        kv::data::AnswerState state;
        state.result = result;
        state.pointValue = points;
        state.creditLevel = std::move(level);
        return state;
    }

    static void writeLog(const std::string& folder, const std::string& name,
                         const std::vector<kv::data::AnswerState>& states)
    {
        ASSERT_TRUE(kv::data::SessionLog(folder, name).write(states).ok());
    }

    const kv::data::Scrambler& scrambler() const { return m_scrambler; }

private:
    std::string m_base;
    kv::base::Random m_random;
    kv::base::Clock m_clock;
    kv::data::Scrambler m_scrambler { m_random, m_clock };
};
