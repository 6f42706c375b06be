#pragma once

// The results of a test folder in a form a spreadsheet or a program reads:
// one row per question of each session log (student, number, id, category,
// weight, points, result, the student's answer, time) and one row per
// student of a network test's student.dat (name, state, progress, score).
// A password is never part of it.

#include "data/AnswerState.h"
#include "data/QuestionRecord.h"
#include "data/StudentFile.h"
#include "data/TestHeader.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::data {
class Scrambler;
}

namespace kv::pack {

struct QuestionResult {
    int number { 0 };
    std::string id;        // empty when the log does not tell which question it was
    std::string category;
    std::string weight;
    double points { 0 };   // earned: the point value, its partial share, or 0
    double value { 0 };    // the question's point value
    std::string result;    // "correct", "partial" or "wrong"
    std::string answer;    // the typed answer, or the letters of the chosen choices
    std::string time;
    bool marked { false };
};

struct SessionResult {
    std::string student;  // the log's name without ".log"
    std::string log;      // the file name
    std::vector<QuestionResult> questions;
    double score { 0 };   // the sum of the points
};

struct StudentResult {
    std::string name;
    std::string state;
    std::string progress;  // the question reached, while the test runs
    std::string score;     // the final score, once the test is done
};

struct Results {
    std::vector<SessionResult> sessions;
    std::vector<StudentResult> students;
    std::vector<std::string> notes;  // what the reader should know (UTF-8)
};

class ResultsReport {
public:
    // Reads the session logs and student.dat of `folder`. Texts are UTF-8.
    static base::Result<Results> read(const std::string& folder, const data::Scrambler& scrambler);

    // The rows of one log. `bank` and `header` name the questions when the
    // session's set is the bank in its order (no shuffling, no selection, or
    // a network test); otherwise only the log's own columns are filled.
    static SessionResult session(const std::vector<data::AnswerState>& records,
                                 const std::vector<data::QuestionRecord>& bank, const data::TestHeader* header,
                                 const data::Scrambler& scrambler, std::vector<std::string>& notes);
    static StudentResult student(const data::StudentEntry& entry);

    static std::string questionsCsv(const Results& results);
    static std::string studentsCsv(const Results& results);
    static std::string json(const Results& results);

    // A CSV field: quoted when it holds a separator, a quote or a line
    // break; a text that a spreadsheet would run as a formula ("=", "+",
    // "-", "@" first, and not a number) gets a leading apostrophe.
    static std::string csvField(const std::string& text);
};

}
