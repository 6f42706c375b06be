#include "ui/Driver.h"

#include "base/Cp1252.h"
#include "base/Vb.h"
#include "ui/Control.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/ListControl.h"
#include "ui/ListView.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/OptionButton.h"
#include "ui/ScrollBar.h"
#include "ui/Slider.h"
#include "ui/TextBox.h"
#include "ui/Toolbar.h"
#include "ui/VbValue.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <ostream>

namespace kv::ui {

namespace {

std::int64_t realMilliseconds()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Generous: a loaded machine may take long to show a window (a browser engine starting).
constexpr std::int64_t kExpectTimeout = 30000;

// Splits at blanks; a double-quoted part is one word with \" and \\ unescaped.
base::Result<std::vector<std::string>> splitWords(std::string_view text)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        if (i >= text.size())
            break;
        std::string word;
        if (text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '\\' && i < text.size() && (text[i] == '"' || text[i] == '\\')) {
                    word += text[i++];
                    continue;
                }
                if (c == '"') {
                    closed = true;
                    break;
                }
                word += c;
            }
            if (!closed)
                return base::Result<std::vector<std::string>>::failure("a quoted text is not closed");
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t')
                word += text[i++];
        }
        words.push_back(std::move(word));
    }
    return words;
}

struct StepShape {
    const char* command;
    int minWords;
    int maxWords;
};

// The steps and how many words each takes after its name.
constexpr StepShape kShapes[] = {
    { "expect", 1, 1 }, { "assert", 3, 3 }, { "click", 1, 1 }, { "dblclick", 1, 1 },
    { "set", 2, 2 },    { "select", 2, 2 }, { "key", 2, 2 },   { "mouse", 4, 4 },
    { "advance", 1, 1 }, { "snapshot", 2, 2 }, { "echo", 0, 1000 }, { "close", 1, 1 },
};

struct KeyName {
    const char* name;
    int code;
    int shift;
    char character;
};

constexpr KeyName kKeys[] = {
    { "Enter", keys::Return, 0, '\r' },   { "Return", keys::Return, 0, '\r' },
    { "Escape", keys::Escape, 0, 27 },    { "Esc", keys::Escape, 0, 27 },
    { "Tab", keys::Tab, 0, 0 },           { "Shift+Tab", keys::Tab, kShiftMask, 0 },
    { "Up", keys::Up, 0, 0 },             { "Down", keys::Down, 0, 0 },
    { "Left", keys::Left, 0, 0 },         { "Right", keys::Right, 0, 0 },
    { "PageUp", keys::PageUp, 0, 0 },     { "PageDown", keys::PageDown, 0, 0 },
    { "Home", keys::Home, 0, 0 },         { "End", keys::End, 0, 0 },
    { "Ctrl+Home", keys::Home, kCtrlMask, 0 }, { "Ctrl+End", keys::End, kCtrlMask, 0 },
    { "F1", keys::F1, 0, 0 },             { "Space", keys::Space, 0, ' ' },
    { "Backspace", keys::Back, 0, '\b' }, { "Delete", keys::Delete, 0, 0 },
};

bool parseKey(std::string_view name, int& code, int& shift, char& character)
{
    for (const auto& key : kKeys) {
        if (base::equalsNoCase(key.name, name)) {
            code = key.code;
            shift = key.shift;
            character = key.character;
            return true;
        }
    }
    shift = 0;
    std::string_view rest = name;
    if (base::startsWithNoCase(rest, "Alt+")) {
        shift = kAltMask;
        rest.remove_prefix(4);
    } else if (base::startsWithNoCase(rest, "Ctrl+")) {
        shift = kCtrlMask;
        rest.remove_prefix(5);
    }
    if (rest.size() != 1)
        return false;
    char c = rest[0];
    character = shift == 0 ? c : 0;
    if (c >= 'a' && c <= 'z') {
        code = c - 32;
    } else if (c >= 'A' && c <= 'Z') {
        code = c;
        if (shift == 0)
            shift = kShiftMask;
    } else {
        code = static_cast<unsigned char>(c);
    }
    return true;
}

std::string quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

}

Object& Driver::Target::object() const
{
    if (control)
        return *control;
    return *form;
}

base::Result<std::vector<DriveStep>> Driver::parse(std::string_view script)
{
    std::vector<DriveStep> steps;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string_view::npos)
            end = script.size();
        std::string line(script.substr(start, end - start));
        start = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        std::string trimmed = base::trimSpaces(line);
        while (!trimmed.empty() && trimmed.front() == '\t')
            trimmed = base::trimSpaces(trimmed.substr(1));
        if (trimmed.empty() || trimmed[0] == '#') {
            if (end == script.size())
                break;
            continue;
        }
        DriveStep step;
        step.line = lineNumber;
        std::size_t blank = trimmed.find_first_of(" \t");
        step.command = base::lowerCase(trimmed.substr(0, blank));
        step.rest = blank == std::string::npos ? std::string() : base::trimSpaces(trimmed.substr(blank + 1));
        const StepShape* shape = nullptr;
        for (const auto& s : kShapes) {
            if (step.command == s.command)
                shape = &s;
        }
        auto failure = [&](const std::string& message) {
            return base::Result<std::vector<DriveStep>>::failure("drive script line " + std::to_string(lineNumber) + ": "
                                                                 + message + ": " + trimmed);
        };
        if (!shape)
            return failure("unknown step");
        if (step.command != "echo") {
            auto words = splitWords(step.rest);
            if (!words)
                return failure(words.message());
            step.words = std::move(*words);
            int count = static_cast<int>(step.words.size());
            if (count < shape->minWords || count > shape->maxWords)
                return failure("wrong number of words");
            if (step.command == "assert" && step.words[1] != "==" && step.words[1] != "!=" && step.words[1] != "~=")
                return failure("the comparison must be ==, != or ~=");
            if (step.command == "mouse") {
                std::string action = base::lowerCase(step.words[1]);
                if (action != "down" && action != "up" && action != "move" && action != "click")
                    return failure("the mouse action must be down, up, move or click");
            }
            if (step.command == "key") {
                int code = 0, shift = 0;
                char character = 0;
                if (!parseKey(step.words[1], code, shift, character))
                    return failure("unknown key " + step.words[1]);
            }
        }
        steps.push_back(std::move(step));
        if (end == script.size())
            break;
    }
    return steps;
}

Driver::Driver(Desktop& desktop, std::vector<DriveStep> steps, std::ostream& out, std::ostream& err)
    : m_desktop(&desktop), m_steps(std::move(steps)), m_out(&out), m_err(&err)
{
    m_exit = [](int status) {
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(status);
    };
}

Driver::~Driver() = default;

std::string Driver::openWindows() const
{
    std::string list;
    for (Form* form : m_desktop->shownForms()) {
        if (!list.empty())
            list += ", ";
        list += form->scriptName().empty() ? form->internalName() : form->scriptName();
        if (form == m_desktop->activeForm())
            list += " (active)";
        if (form->isModal())
            list += " (modal)";
    }
    return list.empty() ? std::string("none") : list;
}

void Driver::fail(int status, const DriveStep& step, const std::string& message)
{
    // The program's texts are Windows-1252; the terminal reads UTF-8.
    *m_err << base::cp1252ToUtf8("drive: line " + std::to_string(step.line) + ": " + step.command + (step.rest.empty() ? "" : " ")
                                 + step.rest + "\n" + "drive: " + message + "\n" + "drive: open windows: " + openWindows())
           << std::endl;
    m_exit(status);
    std::abort();  // an exit handler that returns would let the failed script go on
}

base::Result<Driver::Target> Driver::resolve(std::string_view text) const
{
    std::string target = base::trimSpaces(text);
    std::string windowName = target;
    std::string controlName;
    auto dot = target.find('.');
    if (dot != std::string::npos) {
        windowName = target.substr(0, dot);
        controlName = target.substr(dot + 1);
    }
    Form* form = m_desktop->findForm(windowName);
    if (!form)
        return base::Result<Target>::failure("no window named " + quoted(windowName));
    Target result;
    result.form = form;
    if (controlName.empty())
        return result;
    int index = -1;
    auto open = controlName.find('[');
    if (open != std::string::npos) {
        auto close = controlName.find(']', open);
        if (close == std::string::npos)
            return base::Result<Target>::failure("bad element in " + quoted(target));
        double value = 0;
        if (!base::convertToNumber(controlName.substr(open + 1, close - open - 1), value))
            return base::Result<Target>::failure("bad element in " + quoted(target));
        index = static_cast<int>(value);
        controlName = controlName.substr(0, open);
    }
    auto control = form->control(controlName, index);
    if (!control)
        return base::Result<Target>::failure("window " + quoted(windowName) + ": " + control.message());
    result.control = *control;
    return result;
}

base::Result<std::string> Driver::readProperty(std::string_view text) const
{
    std::string path = base::trimSpaces(text);
    // window.Property or window.control[i].Property; a middle part that names no
    // control makes the rest the window's property (window.Font.Size).
    auto first = path.find('.');
    if (first == std::string::npos)
        return base::Result<std::string>::failure("no property in " + quoted(path));
    auto second = path.find('.', first + 1);
    std::string targetText = path.substr(0, first);
    std::string property = path.substr(first + 1);
    if (second != std::string::npos) {
        auto candidate = resolve(path.substr(0, second));
        if (candidate) {
            targetText = path.substr(0, second);
            property = path.substr(second + 1);
        } else if (Form* form = m_desktop->findForm(path.substr(0, first)); !form || !form->hasProperty(property)) {
            return candidate.error();
        }
    }
    auto target = resolve(targetText);
    if (!target)
        return target.error();
    auto value = target->object().getProperty(property);
    if (!value)
        return base::Result<std::string>::failure("cannot read " + quoted(path) + ": (Err#: " + std::to_string(value.error().code)
                                                  + ") " + value.message());
    return value;
}

std::string Driver::expand(std::string_view text) const
{
    std::string result;
    std::size_t i = 0;
    while (i < text.size()) {
        auto open = text.find("${", i);
        if (open == std::string_view::npos) {
            result += text.substr(i);
            break;
        }
        auto close = text.find('}', open);
        if (close == std::string_view::npos) {
            result += text.substr(i);
            break;
        }
        result += text.substr(i, open - i);
        auto value = readProperty(text.substr(open + 2, close - open - 2));
        result += value ? *value : "(" + value.message() + ")";
        i = close + 1;
    }
    return result;
}

void Driver::programWaits()
{
    if (m_busy && !m_desktop->backend().isSynchronous() && realMilliseconds() < m_busyUntil)
        return;  // a real wait of "advance" is running; its own loop lets the program work
    if (m_next >= m_steps.size()) {
        DriveStep end;
        end.line = m_steps.empty() ? 0 : m_steps.back().line;
        end.command = "(end of script)";
        fail(kScriptRanOut, end, "the drive script ran out while the program waits for input");
    }
    // A met expectation lets the step after it run in the same wait, not a
    // waiter's tick later; a script that ends on one is left to the next wait.
    while (m_steps[m_next].command == "expect") {
        if (doExpect(m_steps[m_next]) == Outcome::NotYet)
            return;
        if (++m_next >= m_steps.size())
            return;
    }
    const DriveStep& step = m_steps[m_next];
    ++m_next;  // before running: the step may open a window whose loop serves the next step
    runStep(step);
}

Driver::Outcome Driver::runStep(const DriveStep& step)
{
    const std::string& c = step.command;
    if (c == "expect")
        return doExpect(step);
    if (c == "assert")
        doAssert(step);
    else if (c == "click")
        doClick(step, false);
    else if (c == "dblclick")
        doClick(step, true);
    else if (c == "set")
        doSet(step);
    else if (c == "select")
        doSelect(step);
    else if (c == "key")
        doKey(step);
    else if (c == "mouse")
        doMouse(step);
    else if (c == "advance")
        doAdvance(step);
    else if (c == "snapshot")
        doSnapshot(step);
    else if (c == "echo")
        doEcho(step);
    else if (c == "close")
        doClose(step);
    return Outcome::Done;
}

Driver::Outcome Driver::doExpect(const DriveStep& step)
{
    Form* form = m_desktop->findForm(step.words[0]);
    Form* modal = m_desktop->topModal();
    bool met = form && form->isShown() && m_desktop->activeForm() == form && (!modal || modal == form);
    if (met) {
        m_expectSince = -1;
        return Outcome::Done;
    }
    std::string found = form ? (form->isShown() ? "shown but not the active window" : "not shown") : "no such window";
    if (m_desktop->backend().isSynchronous())
        fail(kExpectTimedOut, step, "expected window " + quoted(step.words[0]) + " to be active; found: " + found);
    std::int64_t now = realMilliseconds();
    if (m_expectSince < 0)
        m_expectSince = now;
    if (now - m_expectSince > kExpectTimeout)
        fail(kExpectTimedOut, step, "expected window " + quoted(step.words[0]) + " to be active within 30 s; found: " + found);
    return Outcome::NotYet;
}

void Driver::doAssert(const DriveStep& step)
{
    auto value = readProperty(step.words[0]);
    if (!value)
        fail(kAssertFailed, step, value.message());
    const std::string& op = step.words[1];
    const std::string& expected = step.words[2];
    bool pass = op == "==" ? *value == expected : op == "!=" ? *value != expected : value->find(expected) != std::string::npos;
    if (!pass) {
        std::string want = op == "==" ? "expected " : op == "!=" ? "expected anything but " : "expected a text containing ";
        fail(kAssertFailed, step, want + quoted(expected) + ", found " + quoted(*value));
    }
}

namespace {

// Why a user could not act on the target, or empty when they could.
std::string unreachable(const Desktop& desktop, const Driver::Target& target)
{
    Form& form = *target.form;
    if (!form.isShown())
        return "window " + quoted(form.scriptName()) + " is not shown";
    Form* modal = desktop.topModal();
    if (modal && modal != &form)
        return "window " + quoted(form.scriptName()) + " is behind the modal window " + quoted(modal->scriptName());
    if (target.control) {
        if (!target.control->isEffectivelyVisible())
            return target.control->displayName() + " is hidden";
        if (!target.control->isEffectivelyEnabled())
            return target.control->displayName() + " is disabled";
    }
    return {};
}

}

void Driver::doClick(const DriveStep& step, bool twice)
{
    auto target = resolve(step.words[0]);
    if (!target)
        fail(kAssertFailed, step, target.message());
    if (auto why = unreachable(*m_desktop, *target); !why.empty())
        fail(kAssertFailed, step, "cannot click: " + why);
    if (!target->control) {
        target->form->userClick();
        return;
    }
    if (twice)
        target->control->userDoubleClick();
    else
        target->control->userClick();
}

void Driver::doClose(const DriveStep& step)
{
    auto target = resolve(step.words[0]);
    if (!target)
        fail(kAssertFailed, step, target.message());
    if (target->control || !target->form->isShown())
        fail(kAssertFailed, step, "cannot close " + quoted(step.words[0]) + ": not a shown window");
    // As the window manager's close (Alt+F4, the title bar's close box) does.
    (void)target->form->userClose();
}

void Driver::doSet(const DriveStep& step)
{
    const std::string& path = step.words[0];
    auto dot = path.rfind('.');
    if (dot == std::string::npos)
        fail(kAssertFailed, step, "no property in " + quoted(path));
    auto target = resolve(path.substr(0, dot));
    if (!target)
        fail(kAssertFailed, step, target.message());
    std::string property = path.substr(dot + 1);
    const std::string& value = step.words[1];
    if (auto why = unreachable(*m_desktop, *target); !why.empty())
        fail(kAssertFailed, step, "cannot set: " + why);
    Control* control = target->control;
    base::Status status;
    if (control && base::equalsNoCase(property, "Text") && control->kind() == ControlKind::TextBox) {
        auto* box = static_cast<TextBox*>(control);
        if (!box->hasFocus())
            (void)box->setFocus();
        box->setSelStart(0);
        box->setSelLength(static_cast<int>(box->text().size()));
        if (value.empty())
            box->userNavigationKey(keys::Delete, 0);
        else
            box->form().userType(value);
    } else if (control && base::equalsNoCase(property, "Value") && control->kind() == ControlKind::CheckBox) {
        auto* box = static_cast<CheckBox*>(control);
        auto wanted = vb::toLong(value);
        if (!wanted)
            fail(kAssertFailed, step, "bad value " + quoted(value));
        if (*wanted == 0 || *wanted == 1) {
            if (box->value() != *wanted)
                box->userClick();
        } else {
            status = box->setValue(*wanted);
        }
    } else if (control && base::equalsNoCase(property, "Value") && control->kind() == ControlKind::OptionButton) {
        auto wanted = vb::toBoolean(value);
        if (!wanted)
            fail(kAssertFailed, step, "bad value " + quoted(value));
        if (*wanted)
            control->userClick();
        else
            status = control->setProperty("Value", "False");
    } else if (control && base::equalsNoCase(property, "Value") && control->kind() == ControlKind::CommandButton) {
        control->userClick();
    } else if (control && base::equalsNoCase(property, "ListIndex")
               && (control->kind() == ControlKind::ComboBox || control->kind() == ControlKind::ListBox)) {
        auto index = vb::toLong(value);
        if (!index)
            fail(kAssertFailed, step, "bad value " + quoted(value));
        status = static_cast<ListControl*>(control)->userSelect(*index);
    } else if (control && base::equalsNoCase(property, "Text") && control->kind() == ControlKind::ComboBox) {
        status = control->userSetText(value);
    } else {
        status = target->object().setProperty(property, value);
    }
    if (!status)
        fail(kAssertFailed, step, "cannot set " + quoted(path) + ": (Err#: " + std::to_string(status.error().code) + ") " + status.message());
}

void Driver::doSelect(const DriveStep& step)
{
    auto target = resolve(step.words[0]);
    if (!target)
        fail(kAssertFailed, step, target.message());
    if (auto why = unreachable(*m_desktop, *target); !why.empty())
        fail(kAssertFailed, step, "cannot select: " + why);
    Control* control = target->control;
    const std::string& item = step.words[1];
    if (control && (control->kind() == ControlKind::ComboBox || control->kind() == ControlKind::ListBox)) {
        auto* list = static_cast<ListControl*>(control);
        int index = list->findItem(item);
        if (index < 0) {
            std::string items;
            for (const auto& text : list->items())
                items += (items.empty() ? "" : ", ") + quoted(text);
            fail(kAssertFailed, step, "no item " + quoted(item) + "; the items are: " + (items.empty() ? "none" : items));
        }
        auto status = list->userSelect(index);
        if (!status)
            fail(kAssertFailed, step, status.message());
        return;
    }
    if (control && control->kind() == ControlKind::ListView) {
        auto* view = static_cast<ListView*>(control);
        int row = view->findRow(item);
        if (row < 0)
            fail(kAssertFailed, step, "no item " + quoted(item));
        auto status = view->userSelect(row);
        if (!status)
            fail(kAssertFailed, step, status.message());
        return;
    }
    if (control && control->kind() == ControlKind::Toolbar) {
        auto* toolbar = static_cast<Toolbar*>(control);
        int button = toolbar->findButton(item);
        if (button == 0)
            fail(kAssertFailed, step, "no tool bar button " + quoted(item));
        toolbar->userPress(button);
        return;
    }
    fail(kAssertFailed, step, "the target is not a combo box, list box, list view or tool bar");
}

void Driver::doKey(const DriveStep& step)
{
    auto target = resolve(step.words[0]);
    if (!target)
        fail(kAssertFailed, step, target.message());
    if (auto why = unreachable(*m_desktop, *target); !why.empty())
        fail(kAssertFailed, step, "cannot type: " + why);
    int code = 0, shift = 0;
    char character = 0;
    parseKey(step.words[1], code, shift, character);
    Control* control = target->control;
    if (control && control->canFocus() && !control->hasFocus())
        (void)control->setFocus();
    target->form->userKey(code, shift, character);
}

void Driver::doMouse(const DriveStep& step)
{
    auto target = resolve(step.words[0]);
    if (!target)
        fail(kAssertFailed, step, target.message());
    if (auto why = unreachable(*m_desktop, *target); !why.empty())
        fail(kAssertFailed, step, "cannot use the mouse: " + why);
    auto x = vb::toLong(step.words[2]);
    auto y = vb::toLong(step.words[3]);
    if (!x || !y)
        fail(kAssertFailed, step, "bad position");
    MouseEvent event { MouseButton::Left, 0, *x, *y };
    std::string action = base::lowerCase(step.words[1]);
    Control* control = target->control;
    Form* form = target->form;
    auto send = [&](MouseAction what) {
        if (control)
            control->userMouse(what, event);
        else
            form->userMouse(what, event);
    };
    if (action == "down") {
        send(MouseAction::Down);
    } else if (action == "up") {
        send(MouseAction::Up);
    } else if (action == "move") {
        send(MouseAction::Move);
    } else {
        send(MouseAction::Down);
        send(MouseAction::Up);
        if (control)
            control->userClick();
        else
            form->userClick();
    }
}

void Driver::doAdvance(const DriveStep& step)
{
    auto seconds = vb::toDouble(step.words[0]);
    if (!seconds || *seconds < 0)
        fail(kAssertFailed, step, "bad number of seconds " + quoted(step.words[0]));
    m_busy = true;
    m_busyUntil = realMilliseconds() + static_cast<std::int64_t>(*seconds * 1000.0);
    m_desktop->backend().wait(*seconds);
    m_busy = false;
    m_desktop->backend().serveWaiterSoon();
}

void Driver::doSnapshot(const DriveStep& step)
{
    Form* form = m_desktop->findForm(step.words[0]);
    if (!form || !form->isShown())
        fail(kAssertFailed, step, "no shown window " + quoted(step.words[0]));
    auto status = m_desktop->backend().saveSnapshot(*form, step.words[1]);
    if (!status)
        fail(kAssertFailed, step, "snapshot failed: " + status.message());
}

void Driver::doEcho(const DriveStep& step)
{
    *m_out << base::cp1252ToUtf8(expand(step.rest)) << std::endl;
}

int Driver::finish(int programStatus)
{
    if (m_next < m_steps.size()) {
        const DriveStep& step = m_steps[m_next];
        *m_err << base::cp1252ToUtf8("drive: line " + std::to_string(step.line) + ": " + step.command
                                     + (step.rest.empty() ? "" : " ") + step.rest)
               << "\ndrive: the program ended (status " << programStatus << ") before this step ran" << std::endl;
        return kAssertFailed;
    }
    return programStatus;
}

}
