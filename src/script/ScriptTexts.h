#pragma once

// Texts and captions that the script's handlers set for other windows, and
// what the current question's "ondisplay" lines asked for.

#include <string>

namespace kv::script {

struct ScriptTexts {
    std::string correctCaption { "Correct" };
    std::string incorrectCaption { "Incorrect" };
    std::string instructionsCaption { "Instructions" };
    std::string explanationCaption;       // empty: the window's own
    std::string exhibitCloseCaption;      // empty: the window's own
    std::string customReportText;         // set by "onshowreport"
    std::string inlineImages;             // ",name,name" of the current question
    std::string exhibitButtonCaption { "Show Exhibit" };
    bool exhibitButtonVisible { false };
    bool defaultHelp { true };            // "defaulthelp off" clears it for the run
};

}
