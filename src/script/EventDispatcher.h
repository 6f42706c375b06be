#pragma once

// Where the windows of the client raise the events of the test's script.
// Every window calls the dispatcher at the place the event happens, by
// handler name in lower case ("onstart", "bg_load", "selectq_resize",
// "onview"); the script engine derives from this class and runs the blocks.
// The default runs nothing, which is exactly a test without a script.
//
// The dispatcher is also the dialogs' script hook (interface properties and
// the load, resize and event-timer handlers of a window), so one object
// serves every window of the program.

#include "dialogs/DialogHooks.h"

#include <string>
#include <string_view>

namespace kv::script {

// Which table a handler's lines come from.
enum class EventTable {
    Test,      // the test script table
    Question,  // the current question's own script (cut first)
};

// What a run of handler blocks leaves for the window that raised it.
struct EventOutcome {
    // A block held "defaultresponse off" (or, for "onshowhelp", "defaulthelp off").
    bool defaultResponseOff { false };
    // 0: none, 1: press Next, 2: press Back (question handlers that navigate).
    int navigationRequest { 0 };
    // "onview": "answerbox off" hides the typed-answer box ("answerbox on" shows it again).
    bool answerBoxOff { false };
    // "onview": "scrollbar on" gives the question area its scroll bar.
    bool scrollBarOn { false };
};

class EventDispatcher : public dialogs::DialogHooks {
public:
    ~EventDispatcher() override = default;

    // Runs every block named `handler` (already lower case) of the test script.
    virtual EventOutcome RunEventBlocks(std::string_view handler)
    {
        (void)handler;
        return {};
    }
    // Runs every block named `handler` of the current question's script.
    virtual EventOutcome RunQuestionEventBlocks(std::string_view handler)
    {
        (void)handler;
        return {};
    }
    // The score handlers ("onscore=80", "onscore>79", ...) after the session
    // score was recomputed.
    virtual void RunScoreBlocks(double sessionScore) { (void)sessionScore; }

    // A window's own handler by window script name: "<name>_load",
    // "<name>_resize", "<name>_eventtimer". Gives the outcome of the run.
    EventOutcome raiseWindowEvent(std::string_view windowName, dialogs::WindowHandler which)
    {
        std::string name;
        for (char c : windowName)
            name += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        switch (which) {
        case dialogs::WindowHandler::Load: name += "_load"; break;
        case dialogs::WindowHandler::Resize: name += "_resize"; break;
        case dialogs::WindowHandler::EventTimer: name += "_eventtimer"; break;
        }
        return RunEventBlocks(name);
    }

    // The dialogs' window handlers go through the same blocks.
    bool runWindowHandler(ui::Form& form, std::string_view scriptName, dialogs::WindowHandler which) override
    {
        (void)form;
        return raiseWindowEvent(scriptName, which).defaultResponseOff;
    }
};

}
