#pragma once

// The generated "Test Summary & Study Report" text: the score summary, the
// score by category and the study section listing every scored question
// that was not answered correctly, with its choices, the student's choice,
// the correct choice and the explanation. Pure: the questions and answers
// come in as values; progress texts go out through a callback.

#include "data/AnswerState.h"

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::results {

inline constexpr int kReportChoices = 8;

// What the report needs of one question, decoded; the texts resolved (a file
// reference replaced by the file's text). The texts are needed only for the
// questions of the study section.
struct ReportQuestion {
    bool typedAnswer { false };                           // QuestionType "3"
    std::array<bool, kReportChoices> choiceCorrect {};    // choice 1 at index 0
    std::array<std::string, kReportChoices> choices;      // for a typed answer, choice 1 is the key
    std::string weight;                                   // "0": unscored
    std::string category;
    std::string questionText;
    std::string explanation;

    bool unscored() const { return weight == "0"; }
};

// One line of the score by category.
struct CategoryScore {
    std::string name;
    int correct { 0 };
    int total { 0 };
    double points { 0 };
};

struct SummaryFacts {
    std::string testName;
    std::string passingScore;
    std::string totalPoints;
    float score { 0 };  // the score the report shows
};

class ScoreSummary {
public:
    static constexpr const char* kNoAnswer = "[No Answer Given]";
    static constexpr const char* kGathering = "Gathering Report Data ...";
    static constexpr const char* kCalculating = "Calculating Category Statistics";

    using Progress = std::function<void(const std::string&)>;

    // Whether a question is listed in the study section: scored and not answered correctly.
    static bool isStudied(const ReportQuestion& question, const data::AnswerState& answer);

    // The categories (trimmed names, compared exactly) in the order of their
    // first appearance, with their correct count, total and earned points.
    static std::vector<CategoryScore> categoryScores(std::span<const ReportQuestion> questions,
                                                     std::span<const data::AnswerState> answers,
                                                     const Progress& progress = {});

    // The whole generated summary. A typed answer that was never given is set
    // to "[No Answer Given]" in `answers`. `categories` receives the category list.
    static std::string build(const SummaryFacts& facts, std::span<const ReportQuestion> questions,
                             std::span<data::AnswerState> answers, std::vector<CategoryScore>& categories,
                             const Progress& progress = {});

    // The typed answer as the reports quote it, trimmed. One never given is
    // set to "[No Answer Given]" in its state; no state at all gives that text.
    static std::string typedAnswerText(data::AnswerState* answer);

    // "(A) (C) " for the flags set, letters A to H by position.
    static std::string letters(std::span<const bool> flags);
};

}
