#pragma once

// Settings that script statements store for other parts of the client: the
// e-mail addresses, the question layout of the main window and the session
// modes. Plain values; whoever reads them decides when.

#include <optional>
#include <string>

namespace kv::script {

struct EmailSettings {
    std::string smtpServer;
    std::string mailTo;
    std::string mailFrom;
};

// The "test.q." settings. Unset values leave the main window's own choice.
struct QuestionLayoutSettings {
    std::string questionFontName;
    std::optional<bool> questionBold;
    std::optional<int> questionFontSize;
    std::string questionColor;       // "r,g,b"
    std::optional<int> marginTop;
    std::optional<int> marginLeft;
    std::optional<int> marginRight;
    std::string answerFontName;
    std::optional<bool> answerBold;
    std::optional<int> answerFontSize;
    std::string answerColor;         // "r,g,b"; also applied after every statement
    std::optional<int> answerMarginLeft;
    std::optional<int> answerMarginRight;
    std::optional<std::string> questionPrefix;
};

enum class SessionMode {
    Review,              // "full" lists every question in the review
    MultiOptionShuffle,  // "on" shuffles the options placed by "showoption"
    RulesScript,         // replaces the test's generation rules when not empty
    QuestionShuffle,     // "on" / "off" overrides the test's shuffle switch
};

}
