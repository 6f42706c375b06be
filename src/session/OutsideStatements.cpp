#include "session/OutsideStatements.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "dialogs/frmBrowser.h"
#include "dialogs/frmSplash.h"
#include "results/Printing.h"
#include "results/PrintingReports.h"
#include "script/FileCommands.h"
#include "script/ScriptInterpreter.h"
#include "script/StatementLine.h"
#include "session/NetworkMode.h"
#include "session/Session.h"
#include "session/frmMain.h"
#include "ui/Backend.h"
#include "ui/Desktop.h"
#include "ui/Platform.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace kv::session {

namespace {

using base::trimSpaces;
using E = script::ExtensionStatement;
using script::rest;
using script::restAll;

// A path the script gives with a drive (or from the root) stands as it is;
// the line is searched for the drive as a whole, not only the argument.
bool namesItsOwnPlace(std::string_view line, std::string_view argument)
{
    return line.find(":\\") != std::string_view::npos || argument.starts_with('/');
}

// The argument of "command.showtextfromfile" and "command.printfile": a
// trailing ",noparse" (also ", noparse") is cut off and keeps the text unexpanded.
std::string withoutNoparse(std::string argument, bool& noparse)
{
    argument = base::replaceAll(argument, ", noparse", ",noparse");
    const std::size_t at = argument.find(",noparse");
    noparse = at != std::string::npos;
    if (noparse)
        argument = trimSpaces(base::replaceAll(argument, ",noparse", ""));
    return argument;
}

// The folder part of a program's path: the text before its last separator.
std::string folderPartOf(std::string_view path)
{
    const std::size_t at = path.find_last_of("\\/");
    return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

}

OutsideStatements::OutsideStatements(Session& session, script::ScriptHost& host) : m_session(session)
{
    m_files = std::make_unique<script::FileCommands>(host, [this](std::string_view text) {
        return expand(text);
    });
}

OutsideStatements::~OutsideStatements() = default;

std::string OutsideStatements::expand(std::string_view text)
{
    return m_session.expandText(text);
}

std::string OutsideStatements::testFolder()
{
    return base::withTrailingSeparator(m_session.testFolderPath());
}

bool OutsideStatements::run(script::ExtensionStatement statement, const std::string& line)
{
    ui::Platform& platform = m_session.platform();
    switch (statement) {
    case E::File: m_files->runFileStatement(line); return true;
    case E::Save: m_files->Save(line); return true;
    case E::VSave: m_files->VSave(line); return true;
    case E::Display: display(line); return true;
    case E::ShowTextFromFile: showTextFromFile(line); return true;
    case E::ShowImage: showImage(line); return true;
    case E::Print: printFile(testFolder() + trimSpaces(expand(rest(line, 5))), true); return true;
    case E::PrintFile: {
        const std::string expanded = expand(line);
        bool noparse = false;
        const std::string name = withoutNoparse(trimSpaces(expand(restAll(expanded, 18))), noparse);
        printFile(namesItsOwnPlace(expanded, name) ? name : testFolder() + name, !noparse);
        return true;
    }
    case E::Play: platform.playSound(base::joinPath(testFolder(), trimSpaces(rest(line, 4)))); return true;
    case E::PlaySound:
        platform.playSound(base::joinPath(testFolder(), trimSpaces(expand(restAll(line, 18)))));
        return true;
    case E::SplashImage: splashImage(line); return true;
    case E::Shell:
        (void)platform.shellOpen(testFolder() + trimSpaces(expand(restAll(line, 6))), "c:\\");
        return true;
    case E::RunFile:
        (void)platform.shellOpen(base::joinPath(testFolder(), trimSpaces(expand(restAll(line, 16)))), "c:\\");
        return true;
    case E::Command: startProgram(line, "command ", false); return true;
    case E::CliCommand: startProgram(line, "command.clicommand ", true); return true;
    case E::RunWait:
        runAndWait(base::startsWithNoCase(line, "command.runandwait ") ? restAll(line, 19) : rest(line, 7));
        return true;
    case E::EndApp: endApp(m_session); return true;
    case E::ShowHtml: showHtml(line); return true;
    case E::ShowInlineHtml: {
        const std::string address = pageAddress(line, 22);
        // Told twice, as the statement always has; a page that fails is not reported.
        if (auto* main = dynamic_cast<frmMain*>(m_session.desktop().findForm("test"))) {
            main->wb1.navigate(address);
            main->wb1.navigate(address);
        }
        return true;
    }
    case E::SetFormElement: setFormElement(line); return true;
    default: return false;
    }
}

std::optional<std::string> OutsideStatements::readOrSay(const std::string& path)
{
    std::optional<std::string> text = script::FileCommands::readText(path);
    if (!text)
        m_session.ShowMessageBox(std::string(kReadError) + "\r\n\r\n" + path, script::FileCommands::kErrorTitle);
    return text;
}

void OutsideStatements::showDocument(const std::string& text)
{
    std::string title = "Document";
    m_session.info().ShowExplanation(text, title, m_session.headerText(data::HeaderField::TestName));
}

void OutsideStatements::display(const std::string& line)
{
    const std::string name = trimSpaces(rest(expand(line), 7));
    if (!base::endsWithNoCase(name, "txt")) {
        m_session.info().ShowExhibit(testFolder() + name, m_session.scriptTexts.exhibitCloseCaption);
        return;
    }
    if (std::optional<std::string> text = readOrSay(testFolder() + trimSpaces(expand(name))))
        showDocument(expand(*text));
}

void OutsideStatements::showTextFromFile(const std::string& line)
{
    const std::string expanded = expand(line);
    bool noparse = false;
    const std::string name = withoutNoparse(trimSpaces(expand(restAll(expanded, 25))), noparse);
    const std::string path = namesItsOwnPlace(expanded, name) ? name : testFolder() + name;
    if (std::optional<std::string> text = readOrSay(path))
        showDocument(noparse ? *text : expand(*text));
}

void OutsideStatements::showImage(const std::string& line)
{
    const std::vector<std::string> parts = base::split(restAll(line, 18), ',');
    const std::string name = trimSpaces(expand(parts[0]));
    // Any drive in the line, once expanded, makes the picture's path stand as it is.
    const std::string path = namesItsOwnPlace(expand(line), name) ? name : testFolder() + name;
    int ownWidth = 0;
    int ownHeight = 0;
    if (parts.size() > 1) {
        if (auto picture = m_session.desktop().backend().loadPicture(path)) {
            ownWidth = picture->widthPixels() * 15;
            ownHeight = picture->heightPixels() * 15;
        }
    }
    // A size with "%" is a share of the picture's own; any other is pixels.
    const auto size = [&](std::size_t index, int own) {
        if (index >= parts.size())
            return 0;
        const std::string value = trimSpaces(expand(parts[index]));
        if (value.find('%') != std::string::npos)
            return static_cast<int>(std::clamp(own * base::valueOf(base::replaceAll(value, "%", "")) / 100.0, 0.0, 1e8));
        return static_cast<int>(std::clamp(base::valueOf(value) * 15.0, 0.0, 1e8));
    };
    const int width = size(1, ownWidth);
    const int height = size(2, ownHeight);
    m_session.info().ShowExhibit(path, m_session.scriptTexts.exhibitCloseCaption, width, height);
}

void OutsideStatements::printFile(const std::string& path, bool expandText)
{
    std::optional<std::string> text = readOrSay(path);
    if (!text)
        return;
    const std::string printed = expandText ? expand(*text) : *text;
    results::Printing printing(m_session.platform(), m_session.headerText(data::HeaderField::TestName));
    if (!printing.PrinterAvailable()) {
        m_session.ShowMessageBox(kPrinterError, kPrinterErrorTitle);
        return;
    }
    printing.PrintTextBlock(printed, 400, 400, "Arial", 12, false, 400);
    // A printout the student turned down (the save offer cancelled) needs no message.
    if (const base::Status ended = printing.EndPrintJob(); !ended.ok() && ended.error().code != ui::Platform::kPrintCancelled)
        m_session.ShowMessageBox(results::PrintingReports::unableToPrint(ended), kPrinterErrorTitle);
}

void OutsideStatements::startProgram(const std::string& line, std::string_view key, bool folderFromExpanded)
{
    const std::string argument = restAll(line, key.size());
    const std::string commandLine = trimSpaces(expand(argument));
    std::string folder = folderPartOf(trimSpaces(folderFromExpanded ? commandLine : argument));
    // A folder part that is no folder (the line's arguments hold a separator)
    // starts the program in the test folder rather than not at all.
    if (folder.empty() || !base::folderExists(folder))
        folder = testFolder();
    base::Status started = m_session.platform().startProgram(commandLine, folder);
    if (!started)
        m_session.ShowMessageBox(std::string(kStartError) + "\r\n" + started.message());
}

void OutsideStatements::runAndWait(const std::string& argument)
{
    const std::string trimmed = trimSpaces(argument);
    std::string folder = folderPartOf(trimmed.substr(0, trimmed.find(' ')));
    if (folder.empty() || !base::folderExists(folder))
        folder = testFolder();
    const std::string commandLine = trimSpaces(expand(argument));
    ui::Backend& backend = m_session.desktop().backend();
    backend.processEvents();
    // The windows, their timers and the clock go on while the program runs:
    // real time under a real display, the virtual clock under headless (with
    // a short real pause so the wait does not spin).
    const bool virtualTime = backend.isSynchronous();
    base::Result<int> status = m_session.platform().runAndKeepServing(commandLine, folder, [&backend, virtualTime] {
        backend.wait(0.02);
        if (virtualTime)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    if (!status)
        m_session.ShowMessageBox(std::string(kStartError) + "\r\n" + status.message());
}

std::string OutsideStatements::pageAddress(const std::string& line, std::size_t keyLength)
{
    const std::string expanded = expand(line);
    std::string argument = trimSpaces(expand(restAll(expanded, keyLength)));
    for (std::string_view noparse : { ", noparse", ",noparse" })
        if (argument.ends_with(noparse))
            argument = trimSpaces(argument.substr(0, argument.size() - noparse.size()));
    if (expanded.find(":\\") != std::string::npos || expanded.find("http://") != std::string::npos
        || argument.find("://") != std::string::npos || argument.starts_with('/'))
        return argument;
    return testFolder() + argument;
}

void OutsideStatements::showHtml(const std::string& line)
{
    const std::string address = pageAddress(line, 16);
    dialogs::BrowserHooks hooks;
    hooks.documentLoaded = [this] { m_session.events().RunEventBlocks("onshowhtmldocument"); };
    hooks.formSubmitted = [this](std::vector<std::pair<std::string, std::string>> fields) {
        m_session.formStore.replace(std::move(fields));
        m_session.events().RunEventBlocks("onsubmitform");
    };
    hooks.keepSource = [this](const std::string& html) { m_session.info().kept().browserSource = html; };
    dialogs::frmBrowser window(m_session.desktop(), m_session.dialogSettings, std::move(hooks));
    dialogs::frmBrowser* outer = std::exchange(m_browser, &window);
    window.showPage(address);
    m_browser = outer;
}

void OutsideStatements::setFormElement(const std::string& line)
{
    // "setformelement(NAME=VALUE)": the text after the key without its last character.
    std::string inner = line.size() > 15 ? line.substr(15, line.size() - 16) : std::string();
    const std::size_t equals = inner.find('=');
    const std::string name = trimSpaces(expand(inner.substr(0, equals)));
    const std::string value = equals == std::string::npos ? std::string() : trimSpaces(expand(inner.substr(equals + 1)));
    if (m_browser)
        (void)m_browser->WebBrowser1.setFormElement(name, value);
}

void OutsideStatements::splashImage(const std::string& line)
{
    const double seconds = std::clamp(base::valueOf(base::mid(line, 13, 2)), 1.0, 60.0);
    dialogs::frmSplash splash(m_session.desktop());
    splash.showFor(testFolder() + trimSpaces(base::mid(line, 16)), seconds);
}

void OutsideStatements::endApp(Session& session)
{
    if (session.ending())
        return;
    if (session.isNetwork()) {
        finishNetworkTest(session);
    } else if (session.hasFolder()) {
        base::Status restored = session.folder().restoreWorkingFiles(session.folderOptions());
        if (!restored)
            session.ShowMessageBox(restored.message(), data::kRetryTitle);
    }
    session.endProgram(0);
}

}
