#pragma once

// A test folder of any size for the benchmarks: Test.dat, the tagged script
// SCR_ and a bank of choice and typed-answer questions in kvqd.dat, the same
// bytes for the same size on every run (fixed seed, fixed clock).

#include "base/Clock.h"
#include "base/File.h"
#include "base/Path.h"
#include "base/Random.h"
#include "data/QuestionFile.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/ScriptFile.h"
#include "data/TestFolder.h"
#include "data/TestHeader.h"

#include <cstdio>
#include <cstdlib>
#include <fmt/format.h>
#include <string>
#include <vector>

namespace kv::bench {

inline constexpr const char* kBenchTestName = "Network Fundamentals";

class BenchFolder {
public:
    BenchFolder()
    {
        m_random.setFixedSeed(2026);
        m_clock.setManual({ 2026, 1, 2, 9, 30, 15 });
    }

    // Writes the three files into `folder` (which must exist).
    void write(const std::string& folder, int questions)
    {
        m_folder = folder;
        writeHeader();
        writeBank(questions);
        writeScript();
    }

private:
    using HeaderField = data::HeaderField;
    using QuestionField = data::QuestionField;
    static constexpr int kCategories = 10;

    std::string file(const char* name) const { return base::joinPath(m_folder, name); }

    std::string words(std::size_t length)
    {
        static const char* const kWords[] = { "which", "layer", "of", "the", "model", "handles", "routing",
            "between", "networks", "a", "technician", "must", "replace", "failed", "disk", "in", "raid", "array",
            "without", "downtime", "what", "is", "first", "step", "select", "two", "answers", "that", "describe",
            "purpose", "subnet", "mask", "switch", "port", "address", "gateway", "frame", "packet", "protocol",
            "server", "client", "cable", "wireless", "channel" };
        std::string out;
        while (out.size() < length) {
            if (!out.empty())
                out += ' ';
            out += kWords[m_random.between(0, static_cast<int>(std::size(kWords)) - 1)];
        }
        out.resize(length);
        return out;
    }

    static void check(const base::Status& status, const std::string& value)
    {
        if (!status) {
            std::fprintf(stderr, "bench: a field does not take \"%s\": %s\n", value.c_str(), status.message().c_str());
            std::abort();
        }
    }
    void set(data::TestHeader& h, HeaderField f, const std::string& v) { check(h.setText(f, v, m_scrambler), v); }
    void set(data::QuestionRecord& r, QuestionField f, const std::string& v, int index = 1)
    {
        check(r.setText(f, v, m_scrambler, index), v);
    }

    void writeHeader()
    {
        data::TestHeader header = *data::TestHeader::withDefaults(m_scrambler, m_clock);
        set(header, HeaderField::CompileType, "STANDARD");
        set(header, HeaderField::AskQuestionCount, "0");
        set(header, HeaderField::TestName, kBenchTestName);
        set(header, HeaderField::AppTitle, "Network Academy");
        set(header, HeaderField::PassingScore, "70");
        set(header, HeaderField::ShuffleQuestions, "1");
        set(header, HeaderField::ExactChoiceCount, "0");
        set(header, HeaderField::FeedbackCorrect, "0");
        set(header, HeaderField::FeedbackIncorrect, "0");
        set(header, HeaderField::HelpText, "Answer each question, then press Next.");
        check(base::writeFileAtomic(file(data::kHeaderFileName), header.bytes()), data::kHeaderFileName);
    }

    // Choice questions of two to six choices (one in five with a single
    // answer), one in ten typed-answer; question texts of 300 to 800
    // characters. Written in slices, so a large bank is never held whole.
    void writeBank(int questions)
    {
        const std::string path = file(data::kWorkingFileName);
        std::FILE* out = std::fopen(path.c_str(), "wb");
        if (!out)
            std::abort();
        for (int n = 1; n <= questions; ++n) {
            data::QuestionRecord r;
            bool typed = n % 10 == 0;
            int choices = typed ? 1 : 2 + n % 5;
            set(r, QuestionField::QuestionId, fmt::format("NF{:06}", n));
            set(r, QuestionField::QuestionType, typed ? "3" : n % 5 == 0 ? "2" : "1");
            set(r, QuestionField::ShuffleChoices, n % 3 ? "1" : "0");
            set(r, QuestionField::Weight, std::to_string(1 + n % 9));
            set(r, QuestionField::Exhibit, "NONE");
            set(r, QuestionField::AnsweredCorrectly, "0");
            set(r, QuestionField::Category, fmt::format("Category {}", n % kCategories));
            set(r, QuestionField::PartialCredit, n % 4 ? "0" : "1");
            for (int k = 1; k <= data::kChoiceCount; ++k) {
                std::string text = k > choices ? "" : typed ? "subnet mask" : words(40 + n % 60);
                set(r, QuestionField::Choices, text, k);
                set(r, QuestionField::ChoiceCorrect, k == 1 + n % choices ? "1" : "0", k);
            }
            set(r, QuestionField::QuestionText, words(300 + n % 500) + "?");
            set(r, QuestionField::Explanation, words(200 + n % 300) + ".");
            const std::string& bytes = r.bytes();
            if (std::fwrite(bytes.data(), 1, bytes.size(), out) != bytes.size())
                std::abort();
        }
        if (std::fclose(out) != 0)
            std::abort();
    }

    void writeScript()
    {
        check(base::writeFileAtomic(file(data::kScriptFileName), data::ScriptFile::encodeTagged("", kBenchTestName)),
            data::kScriptFileName);
    }

    base::Random m_random;
    base::Clock m_clock;
    data::Scrambler m_scrambler { m_random, m_clock };
    std::string m_folder;
};

}
