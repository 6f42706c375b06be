#include "session/FormObjectCommands.h"

#include "base/Vb.h"
#include "ui/Desktop.h"
#include "ui/Form.h"
#include "ui/Object.h"
#include "ui/VbError.h"

#include <array>
#include <utility>

namespace kv::session {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kErrorTitle = "KVScript Error ";

struct WindowRow {
    std::string_view name;
    std::string_view internalName;
};
constexpr std::array kWindows {
    WindowRow { "_test", "frmMain" },
    WindowRow { "test", "frmMain" },
    WindowRow { "_explanation", "frmExplanation" },
    WindowRow { "explanation", "frmExplanation" },
    WindowRow { "_correct", "frmTestMessage" },
    WindowRow { "correct", "frmTestMessage" },
    WindowRow { "incorrect", "frmTestMessage" },
    WindowRow { "_reviewq", "frmMarkedQuestions" },
    WindowRow { "reviewq", "frmMarkedQuestions" },
    WindowRow { "_msgbox", "frmaMsgBox" },
    WindowRow { "msgbox", "frmaMsgBox" },
    WindowRow { "_selectq", "frmNQuestions" },
    WindowRow { "selectq", "frmNQuestions" },
    WindowRow { "_help", "frmHelp" },
    WindowRow { "instructions", "frmHelp" },
    WindowRow { "_scorereport", "frmScore" },
    WindowRow { "scorereport", "frmScore" },
    WindowRow { "_draganddrop", "frmDragAndDrop" },
    WindowRow { "draganddrop", "frmDragAndDrop" },
    WindowRow { "_browser", "frmBrowser" },
    WindowRow { "browser", "frmBrowser" },
    WindowRow { "_bg", "frmBackground" },
    WindowRow { "bg", "frmBackground" },
    WindowRow { "_exhibit", "frmFullExhibit" },
    WindowRow { "exhibit", "frmFullExhibit" },
    WindowRow { "_hotspot", "frmHotSpot" },
    WindowRow { "hotspot", "frmHotSpot" },
    WindowRow { "_input", "frmInput" },
    WindowRow { "input", "frmInput" },
    WindowRow { "_inputdoc", "frmInputDoc" },
    WindowRow { "inputdoc", "frmInputDoc" },
    WindowRow { "_inputlist", "frmInputList" },
    WindowRow { "inputlist", "frmInputList" },
    WindowRow { "_inputorder", "frmInputOrder" },
    WindowRow { "inputorder", "frmInputOrder" },
    WindowRow { "_prompt", "frmQuestion" },
    WindowRow { "prompt", "frmQuestion" },
    WindowRow { "_splash", "frmSplash" },
    WindowRow { "splash", "frmSplash" },
    WindowRow { "_email", "frmEmail" },
    WindowRow { "email", "frmEmail" },
};

// The parts after the control, each trimmed, joined again with ".".
std::string joinRest(const std::vector<std::string>& parts)
{
    std::string out;
    for (std::size_t i = 2; i < parts.size(); ++i) {
        if (i > 2)
            out += '.';
        out += base::trimSpaces(parts[i]);
    }
    return out;
}

std::string firstWord(std::string_view text)
{
    const std::string trimmed = base::trimSpaces(text);
    return trimmed.substr(0, trimmed.find(' '));
}

// "opt[2]" names element 2 of the array "opt". The whole number between the
// brackets is the element, so "opt[12]" is element 12, never a control "opt[".
base::Result<std::pair<std::string, int>> splitElement(const std::string& control)
{
    if (control.empty() || control.back() != ']')
        return std::pair { control, -1 };
    const std::size_t open = control.rfind('[');
    if (open == std::string::npos)
        return ui::vberr::error(ui::vberr::InvalidArrayIndex);
    const std::string digits = base::trimSpaces(std::string_view(control).substr(open + 1, control.size() - open - 2));
    if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos)
        return ui::vberr::error(ui::vberr::InvalidArrayIndex);
    return std::pair { base::trimSpaces(std::string_view(control).substr(0, open)), std::stoi(digits) };
}

// The error's own description when it carries one (it may name the item).
std::string describe(const base::Error& error)
{
    return error.message.empty() ? ui::vberr::description(error.code) : error.message;
}

// The loaded window of an internal name, the latest made first (a window
// replaced while its modal showing was on the stack is older).
ui::Form* loadedForm(const ui::Desktop& desktop, std::string_view internalName)
{
    const auto& forms = desktop.forms();
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        if ((*it)->isLoaded() && base::equalsNoCase((*it)->internalName(), internalName))
            return *it;
    return nullptr;
}

// Showing, hiding and focus belong to the moment they are asked for; every
// other method called on a stand-in is called again at the next load.
bool keptMethod(std::string_view method)
{
    return !base::equalsNoCase(method, "Show") && !base::equalsNoCase(method, "Hide")
           && !base::equalsNoCase(method, "SetFocus");
}

}

FormObjectCommands::FormObjectCommands(ui::Desktop& desktop, Expand expand, Show show, Open open, MakeStandIn make)
    : m_desktop(desktop)
    , m_expand(std::move(expand))
    , m_show(std::move(show))
    , m_open(std::move(open))
    , m_make(std::move(make))
{
    m_desktop.onFormLoaded = [this](ui::Form& form) { windowLoaded(form); };
}

FormObjectCommands::~FormObjectCommands() { m_desktop.onFormLoaded = nullptr; }

std::optional<std::string> FormObjectCommands::internalNameOf(std::string_view scriptName)
{
    const std::string name = base::lowerCase(base::trimSpaces(scriptName));
    for (const WindowRow& row : kWindows)
        if (row.name == name)
            return std::string(row.internalName);
    return std::nullopt;
}

base::Result<ui::Object*> FormObjectCommands::resolve(Target& target)
{
    const auto internal = internalNameOf(target.window);
    if (!internal)
        return ui::vberr::error(ui::vberr::ObjectRequired);
    target.internalName = *internal;
    ui::Form* form = loadedForm(m_desktop, *internal);
    if (!form && m_open)
        form = m_open(*internal);
    if (!form && m_make) {
        auto found = m_standIns.find(*internal);
        if (found == m_standIns.end() || !found->second.window) {
            std::unique_ptr<ui::Form> made = m_make(*internal);
            if (made)
                found = m_standIns.insert_or_assign(*internal, StandIn { std::move(made), {} }).first;
        }
        if (found != m_standIns.end() && found->second.window) {
            form = found->second.window.get();
            target.standIn = true;
        }
    }
    // A window made once and never replaced (the main window) is addressed
    // as it is, loaded or not.
    if (!form)
        form = m_desktop.findForm(*internal);
    if (!form)
        return ui::vberr::error(ui::vberr::ObjectRequired);
    if (target.control.empty())
        return static_cast<ui::Object*>(form);
    auto control = form->control(target.control, target.index);
    if (!control)
        return control.error();
    return static_cast<ui::Object*>(*control);
}

base::Status FormObjectCommands::SetProperty(const std::string& line)
{
    const std::string text = m_expand(line.size() > 12 ? std::string_view(line).substr(12) : std::string_view());
    const std::size_t blank = text.find(' ');
    const std::string path = text.substr(0, blank);
    std::string value = blank == std::string::npos ? std::string() : text.substr(blank + 1);
    const std::vector<std::string> parts = base::split(path, '.');
    Target target;
    target.window = base::trimSpaces(parts[0]);
    const std::string control = parts.size() > 1 ? base::trimSpaces(parts[1]) : std::string();
    const std::string property = firstWord(joinRest(parts));
    value = m_expand(value);

    base::Status outcome;
    auto element = splitElement(control);
    if (!element) {
        outcome = element.status();
    } else {
        target.control = element->first;
        target.index = element->second;
        auto object = resolve(target);
        if (!object)
            outcome = object.status();
        else if (property.empty())
            outcome = ui::vberr::failure(ui::vberr::NotSupported);
        else
            outcome = (*object)->setProperty(property, value);
        if (outcome.ok() && target.standIn)
            keep(target, Change { target.control, target.index, property, false, value, {} });
    }
    if (outcome.ok())
        return outcome;
    const base::Error& error = outcome.error();
    const std::string window = target.internalName.empty() ? target.window : target.internalName;
    std::string message = "KVScript Error";
    message += kLineEnd;
    message += kLineEnd;
    message += "Line> SetProperty " + window + "." + control + "." + property + " " + value;
    message += kLineEnd;
    message += kLineEnd;
    message += "(Err#: " + std::to_string(error.code) + ") " + describe(error);
    m_show(message, std::string(kErrorTitle) + std::to_string(error.code));
    return outcome;
}

base::Status FormObjectCommands::DoMethod(const std::string& line)
{
    const std::string text = m_expand(line.size() > 9 ? std::string_view(line).substr(9) : std::string_view());
    const std::vector<std::string> parts = base::split(text, '.');
    Target target;
    target.window = base::trimSpaces(parts[0]);
    const std::string control = parts.size() > 1 ? base::trimSpaces(parts[1]) : std::string();
    // The member and its arguments: words separated by single blanks.
    std::vector<std::string> words;
    for (const std::string& word : base::split(joinRest(parts), ' '))
        if (!word.empty())
            words.push_back(word);
    const std::string method = words.empty() ? std::string() : words.front();
    std::string argumentList;
    for (std::size_t i = 1; i < words.size(); ++i)
        argumentList += (i > 1 ? " " : "") + words[i];

    ui::MethodArgs args;
    base::Status outcome;
    if (!argumentList.empty()) {
        for (const std::string& raw : base::split(argumentList, ',')) {
            std::string argument = base::trimSpaces(m_expand(raw));
            if (argument.empty())
                break;
            args.push_back(std::move(argument));
        }
    }
    if (args.size() > static_cast<std::size_t>(kMaxArguments))
        outcome = ui::vberr::failure(ui::vberr::WrongArguments);

    auto element = splitElement(control);
    if (outcome.ok() && !element)
        outcome = element.status();
    if (outcome.ok()) {
        target.control = element->first;
        target.index = element->second;
        auto object = resolve(target);
        if (!object)
            outcome = object.status();
        else if (method.empty())
            outcome = ui::vberr::failure(ui::vberr::NotSupported);
        else
            outcome = (*object)->callMethod(method, args).status();
        if (outcome.ok() && target.standIn && keptMethod(method))
            keep(target, Change { target.control, target.index, method, true, {}, args });
    }
    if (outcome.ok())
        return outcome;
    const base::Error& error = outcome.error();
    const std::string window = target.internalName.empty() ? target.window : target.internalName;
    std::string call = window + "." + control + "." + method;
    for (std::size_t i = 0; i < args.size(); ++i)
        call += (i == 0 ? " " : ",") + args[i];
    std::string message = "KVScript Error";
    message += kLineEnd;
    message += kLineEnd;
    message += "DoMethod Command Failed";
    message += kLineEnd;
    message += kLineEnd;
    message += "(Err#: " + std::to_string(error.code) + ") " + describe(error);
    message += kLineEnd;
    message += kLineEnd;
    message += "Line> DoMethod " + call;
    m_show(message, std::string(kErrorTitle) + std::to_string(error.code));
    return outcome;
}

void FormObjectCommands::keep(const Target& target, Change change)
{
    auto found = m_standIns.find(target.internalName);
    // The stand-in may have been shown by the very call (a "Show" kept nothing).
    if (found != m_standIns.end() && found->second.window && !found->second.window->isLoaded())
        found->second.changes.push_back(std::move(change));
}

void FormObjectCommands::windowLoaded(ui::Form& form)
{
    auto found = m_standIns.find(form.internalName());
    if (found == m_standIns.end())
        return;
    if (found->second.window.get() == &form) {
        // The script showed the stand-in itself: it already holds every change.
        found->second.changes.clear();
        return;
    }
    // The stand-in goes: the window of that name is now the loaded one.
    StandIn standIn = std::move(found->second);
    m_standIns.erase(found);
    for (const Change& change : standIn.changes) {
        ui::Object* object = &form;
        if (!change.control.empty()) {
            auto control = form.control(change.control, change.index);
            if (!control)
                continue;
            object = *control;
        }
        // Each change held on the stand-in, a window of the same making.
        if (change.method)
            (void)object->callMethod(change.member, change.args);
        else
            (void)object->setProperty(change.member, change.value);
    }
}

std::string FormObjectCommands::GetProperty(std::string_view path)
{
    const std::vector<std::string> parts = base::split(path, '.');
    base::Result<std::string> value = ui::vberr::error(ui::vberr::NotSupported);
    if (parts.size() == 3) {
        Target target;
        target.window = base::trimSpaces(parts[0]);
        const std::string property = base::trimSpaces(parts[2]);
        auto element = splitElement(base::trimSpaces(parts[1]));
        if (!element) {
            value = element.error();
        } else {
            target.control = element->first;
            target.index = element->second;
            auto object = resolve(target);
            if (!object)
                value = object.error();
            else if (!property.empty())
                value = (*object)->getProperty(property);
        }
    }
    if (value)
        return *value;
    return "(--Err#:" + std::to_string(value.error().code) + ")";
}

}
