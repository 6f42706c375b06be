#pragma once

// The print styles of the program: the top line and title of the study-aid
// page header and the fonts of a printed question, its choices and its
// explanation. Held in memory for the run only (never stored in a file); all
// sizes in points. Every printout of a question or of the page header puts
// the defaults back first, so the defaults are what is printed; only the top
// line survives a reset.

#include <string>
#include <string_view>

namespace kv::results {

struct PrintingStyles {
    struct TopLine {
        std::string text;  // at most 100 characters
        bool on { false };
        bool bold { false };
        std::string fontName;  // at most 50 characters
        double fontSize { 0 };
    };
    struct Title {
        std::string text;  // at most 500 characters
        bool on { false };
        bool bold { false };
        std::string fontName;
        double fontSize { 0 };
    };
    struct Question {
        std::string fontName;
        double fontSize { 0 };
        bool bold { false };
        bool numbering { false };
    };
    struct Choices {
        std::string fontName;
        double fontSize { 0 };
        bool bold { false };
        bool markCorrect { false };
        bool indent { false };
        bool explanation { false };
    };
    struct Explanation {
        std::string fontName;
        double fontSize { 0 };
        bool bold { false };
    };

    static constexpr std::size_t kTopLineLength = 100;
    static constexpr std::size_t kTitleLength = 500;
    static constexpr std::size_t kFontNameLength = 50;

    TopLine topLine;
    Title title;
    Question question;
    Choices choices;
    Explanation explanation;

    // The defaults: the title is the test name over "Study Aid Report" in
    // Tahoma 13 bold; question and choices in tahoma 10, numbered, the
    // correct choices marked and indented, the explanation printed in
    // tahoma 9. The top line is left as it is.
    void reset(std::string_view testName);
};

}
