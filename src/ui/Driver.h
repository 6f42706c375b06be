#pragma once

// The automation driver: runs a drive script against a program whenever the
// program waits for input. One step per line, "#" starts a comment:
//
//   expect WINDOW                     WINDOW is shown and is the active (topmost modal) window
//   assert TARGET.Property == "text"  also != and ~= (contains)
//   click TARGET | dblclick TARGET
//   set TARGET.Property "value"       as a user changes it (typing, clicking, choosing)
//   select TARGET "item"              choose an item of a combo box, list box or list view
//                                     (or press a tool bar button by key or caption)
//   key TARGET KEY                    Enter, Escape, Tab, Up, Down, PageUp, PageDown,
//                                     Ctrl+Home, Ctrl+End, F1, or one character
//   mouse TARGET down|up|move|click X Y   left button at X, Y twips inside TARGET
//   advance SECONDS                   move the clock (virtual under headless)
//   snapshot WINDOW FILE.png
//   echo TEXT                         with ${TARGET.Property} replaced
//   close WINDOW                      the window manager's close (QueryUnload with unloadMode 1)
//
// A target is "window", "window.control" or "window.control[index]".
// Exit statuses: 3 a failed step (assert, or an action that cannot be done),
// 4 an expect not met within 30 s of real time, 5 the script ran out while the
// program still waited for input. Failure messages name the step's line,
// what was expected, what was found and the open windows. Steps hold
// Windows-1252 text, as the program does; what the driver prints is UTF-8.

#include "base/Result.h"
#include "ui/Backend.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace kv::ui {

class Control;
class Desktop;
class Form;
class Object;

struct DriveStep {
    int line { 0 };
    std::string command;            // lower case: "expect", "assert", ...
    std::vector<std::string> words; // the rest, split at blanks; quoted texts unquoted
    std::string rest;               // the rest of the line as written (echo)
};

class Driver : public InputWaiter {
public:
    static constexpr int kAssertFailed = 3;
    static constexpr int kExpectTimedOut = 4;
    static constexpr int kScriptRanOut = 5;

    // Parses a drive script; error with the line of the first bad step.
    static base::Result<std::vector<DriveStep>> parse(std::string_view script);

    Driver(Desktop& desktop, std::vector<DriveStep> steps, std::ostream& out, std::ostream& err);
    ~Driver() override;

    void programWaits() override;

    // How the driver ends the program on a failure (default: flush the
    // standard streams and end the process with the status).
    void setExitHandler(std::function<void(int status)> handler) { m_exit = std::move(handler); }
    // The program ended by itself with `status`: gives the status to exit
    // with (3 when steps were left that never ran).
    int finish(int programStatus);

    bool finished() const { return m_next >= m_steps.size(); }
    std::size_t nextStep() const { return m_next; }

    // Resolving targets, also for tests.
    struct Target {
        Form* form { nullptr };
        Control* control { nullptr };  // null: the form itself
        Object& object() const;
    };
    base::Result<Target> resolve(std::string_view target) const;
    // "window.control.Property" or "window.Property": the property's text.
    base::Result<std::string> readProperty(std::string_view path) const;
    // Texts with ${TARGET.Property} replaced.
    std::string expand(std::string_view text) const;

private:
    enum class Outcome { Done, NotYet };
    Outcome runStep(const DriveStep& step);
    [[noreturn]] void fail(int status, const DriveStep& step, const std::string& message);
    std::string openWindows() const;

    Outcome doExpect(const DriveStep& step);
    void doAssert(const DriveStep& step);
    void doClick(const DriveStep& step, bool twice);
    void doClose(const DriveStep& step);
    void doSet(const DriveStep& step);
    void doSelect(const DriveStep& step);
    void doKey(const DriveStep& step);
    void doMouse(const DriveStep& step);
    void doAdvance(const DriveStep& step);
    void doSnapshot(const DriveStep& step);
    void doEcho(const DriveStep& step);

    Desktop* m_desktop;
    std::vector<DriveStep> m_steps;
    std::size_t m_next { 0 };
    std::ostream* m_out;
    std::ostream* m_err;
    std::function<void(int)> m_exit;
    bool m_busy { false };            // a step is running that waits itself (advance)
    std::int64_t m_busyUntil { 0 };   // real milliseconds when that wait is over
    std::int64_t m_expectSince { -1 };  // real milliseconds when the current expect began
};

}
