#include "script/FileCommands.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "script/StatementLine.h"

#include <array>
#include <vector>

namespace kv::script {

namespace {

using base::lowerCase;
using base::trimSpaces;

constexpr const char* kUnableToSave = "Unable to save file: ";
constexpr const char* kUnableToCreate = "Unable to create file: ";
constexpr const char* kUnableToDelete = "Unable to delete file: ";
constexpr const char* kUnableToAppend = "Unable to Append to file: ";
constexpr const char* kUnableToCreateFolder = "Unable to create folder: ";

std::string part(const std::vector<std::string>& parts, std::size_t index)
{
    return index < parts.size() ? parts[index] : std::string();
}

// The target of "save" and "vsave": a drive at its second and third
// characters (or a Linux path from the root) keeps it where it is.
bool namesItsOwnPlace(std::string_view target)
{
    return base::mid(target, 2, 2) == ":\\" || target.starts_with('/');
}

}

FileCommands::FileCommands(ScriptHost& host, Expander expand) : m_host(&host), m_expand(std::move(expand)) { }

std::optional<std::string> FileCommands::readText(const std::string& path)
{
    if (!base::fileExists(path))
        return std::nullopt;
    auto bytes = base::readFile(path);
    if (!bytes)
        return std::nullopt;
    std::string text;
    std::size_t start = 0;
    const std::string& all = bytes.value();
    while (start < all.size()) {
        std::size_t end = all.find('\n', start);
        std::size_t next = end == std::string::npos ? all.size() : end + 1;
        if (end == std::string::npos)
            end = all.size();
        std::size_t stop = end;
        if (stop > start && all[stop - 1] == '\r')
            --stop;
        text.append(all, start, stop - start);
        text += "\r\n";
        start = next;
    }
    return text;
}

void FileCommands::runFileStatement(const std::string& line)
{
    using Action = void (FileCommands::*)(const std::string&);
    struct Row {
        std::string_view key;
        Action action;
    };
    static constexpr std::array kTable {
        Row { "file.copyfile ", &FileCommands::copyFile },     Row { "file.clearfile ", &FileCommands::clearFile },
        Row { "file.makefile ", &FileCommands::makeFile },     Row { "file.deletefile ", &FileCommands::deleteFile },
        Row { "file.appendfile ", &FileCommands::appendFile }, Row { "file.makedir ", &FileCommands::makeFolder },
    };
    const std::string lower = lowerCase(line);
    for (const Row& row : kTable) {
        if (lower.starts_with(row.key)) {
            (this->*row.action)(line.substr(row.key.size()));
            return;
        }
    }
}

std::string FileCommands::inTestFolder(const std::string& path)
{
    return base::joinPath(m_host->testFolder(), path);
}

void FileCommands::fail(const char* message, const std::string& path)
{
    m_host->ShowMessageBox(std::string(message) + "\r\n\r\n" + path, kErrorTitle);
}

bool FileCommands::writeText(const std::string& path, const std::string& text, const char* failure)
{
    if (!base::writeFileAtomic(path, text + "\r\n")) {
        fail(failure, path);
        return false;
    }
    return true;
}

void FileCommands::copyFile(const std::string& arguments)
{
    const std::vector<std::string> parts = base::split(trimSpaces(arguments), ',');
    const std::string source = inTestFolder(trimSpaces(m_expand(part(parts, 0))));
    const std::string target = inTestFolder(trimSpaces(m_expand(part(parts, 1))));
    const bool noparse = lowerCase(trimSpaces(part(parts, 2))) == "noparse";
    const std::optional<std::string> text = readText(source);
    if (!text) {
        fail(kUnableToSave, source);
        return;
    }
    (void)writeText(target, noparse ? *text : m_expand(*text), kUnableToSave);
}

void FileCommands::clearFile(const std::string& arguments)
{
    const std::string path = inTestFolder(trimSpaces(m_expand(arguments)));
    if (base::folderExists(path) || !base::writeFileAtomic(path, ""))
        fail(kUnableToCreate, path);
}

void FileCommands::makeFile(const std::string& arguments)
{
    const std::string path = inTestFolder(trimSpaces(m_expand(arguments)));
    if (base::folderExists(path) || !base::createIfMissing(path))
        fail(kUnableToCreate, path);
}

void FileCommands::deleteFile(const std::string& arguments)
{
    // A file that is not there is deleted already; a folder of that name, a
    // folder that does not exist or one that refuses the change is a failure.
    const std::string path = inTestFolder(trimSpaces(m_expand(arguments)));
    if (base::folderExists(path) || !base::createIfMissing(path) || !base::removeFile(path))
        fail(kUnableToDelete, path);
}

void FileCommands::appendFile(const std::string& arguments)
{
    const std::vector<std::string> parts = base::split(trimSpaces(arguments), ',');
    const std::string path = inTestFolder(trimSpaces(m_expand(part(parts, 0))));
    std::string text = trimSpaces(part(parts, 1));
    if (trimSpaces(part(parts, 2)) != "noparse")
        text = m_expand(text);
    if (base::folderExists(path) || !base::createIfMissing(path)) {
        fail(kUnableToAppend, path);
        return;
    }
    auto old = base::readFile(path);
    if (!old || !base::writeFileAtomic(path, old.value() + text + "\r\n"))
        fail(kUnableToAppend, path);
}

void FileCommands::makeFolder(const std::string& arguments)
{
    const std::string path = trimSpaces(m_expand(arguments));
    if (path.empty() || (base::fileExists(path) && !base::folderExists(path)) || !base::createFolder(path))
        fail(kUnableToCreateFolder, path);
}

void FileCommands::Save(const std::string& line)
{
    const std::vector<std::string> parts = base::split(trimSpaces(restAll(line, 4)), ',');
    const std::string source = m_host->testFolder() + trimSpaces(m_expand(part(parts, 0)));
    std::string target = trimSpaces(m_expand(part(parts, 1)));
    if (!namesItsOwnPlace(target))
        target = m_host->testFolder() + target;
    const std::optional<std::string> text = readText(source);
    if (!text) {
        fail(kUnableToSave, source);
        return;
    }
    (void)writeText(target, m_expand(*text), kUnableToSave);
}

void FileCommands::VSave(const std::string& line)
{
    const std::vector<std::string> parts = base::split(trimSpaces(restAll(line, 5)), ',');
    const std::string text = trimSpaces(m_expand(part(parts, 0)));
    std::string target = trimSpaces(m_expand(part(parts, 1)));
    if (!namesItsOwnPlace(target))
        target = m_host->testFolder() + target;
    (void)writeText(target, text, kUnableToSave);
}

}
