#pragma once

// The student's choices for learning mode (the options and categories
// panels) and what they become: the generation rules of the play copy, the
// header fields of its "test.dat", and the texts of the score history entry.

#include "base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::data {
class Scrambler;
}

namespace kv::launcher {

enum class AnswerDisplay { Always, OnlyIfIncorrect, Never };

struct StudentOptions {
    bool shuffle { true };      // chkShuffle
    bool enableBack { true };   // chkEnableBack: Back and marking
    bool cheat { true };        // chkCheat: Show Answers and Show Hint
    bool showScore { true };    // chkShowScore
    AnswerDisplay answers { AnswerDisplay::OnlyIfIncorrect };
    bool missedOnly { false };  // chkMissedOnly
    std::string questionCount { "ALL" };  // cmbNumOfQuestions
    std::vector<std::string> categories;  // "Use These Categories", in list order
};

inline constexpr const char* kCertificationDetails = "Standard Test (Default Authored Features)";

// "Rule" / "Match ..." / "Use N" / "" blocks, CR LF after every line: the
// missed questions, or one block per chosen category; empty for none.
std::string learningRulesText(const StudentOptions& options);
// The rules of a flash-card play copy restricted to compatible cards.
std::string flashcardRulesText();
// "- (Missed Questions) ", or "-" + c + " " for each chosen category.
std::string categorySummary(const StudentOptions& options);
// "-Show Answers On " and its kin for the options that are on, in the fixed order.
std::string settingsSummary(const StudentOptions& options);
// The history entry's details for a learning-mode run. Category names are
// made safe for the HTML page they go to.
std::string learningDetails(const StudentOptions& options);

// The longest start of a rules text that fits `limit` characters and ends
// after a whole rule, so that a cut never stores half a rule.
std::string wholeRulesWithin(std::string_view rules, std::size_t limit);


// Sets UseRules "1", GenerationRules (whole rules only, when too long) and,
// when `untimed`, TimeLimit "0" in the header of `folder`'s "test.dat".
base::Status writeGenerationRules(std::string_view folder, std::string_view rules, bool untimed,
                                  const data::Scrambler& writer);
// Writes the student's options into the header of `folder`'s "test.dat"
// and gives the settings summary.
base::Result<std::string> doApplyStudentConfig(std::string_view folder, const StudentOptions& options,
                                               const data::Scrambler& writer);

}
