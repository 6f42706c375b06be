#pragma once

// The script's file statements: "file.copyfile", "file.clearfile",
// "file.makefile", "file.deletefile", "file.appendfile", "file.makedir",
// "save" and "vsave". Paths without a drive are taken in the test folder
// (save's source always is). Every file written replaces the old one
// atomically, so a failure leaves the old content whole; each failure is
// shown in the message box titled "File Error" with the file's full path and
// the script goes on.

#include "script/ScriptHost.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv::script {

class FileCommands {
public:
    static constexpr const char* kErrorTitle = "File Error";
    using Expander = std::function<std::string(std::string_view)>;

    FileCommands(ScriptHost& host, Expander expand);

    // A line beginning "file."; lines naming no file statement do nothing.
    void runFileStatement(const std::string& line);
    // "save SOURCE, TARGET": the source's text, expanded, into the target.
    void Save(const std::string& line);
    // "vsave TEXT, TARGET": the expanded text into the target.
    void VSave(const std::string& line);

    // A text file as the script reads it: its lines, each followed by CR LF.
    // Nothing when it cannot be read.
    static std::optional<std::string> readText(const std::string& path);

private:
    void copyFile(const std::string& arguments);
    void clearFile(const std::string& arguments);
    void makeFile(const std::string& arguments);
    void deleteFile(const std::string& arguments);
    void appendFile(const std::string& arguments);
    void makeFolder(const std::string& arguments);

    std::string inTestFolder(const std::string& path);
    // Writes `text` followed by CR LF over the file; false after showing the failure.
    bool writeText(const std::string& path, const std::string& text, const char* failure);
    void fail(const char* message, const std::string& path);

    ScriptHost* m_host;
    Expander m_expand;
};

}
