#pragma once

// The script's mail statements: "mailfile" / "email.mailfile" send a file of
// the test folder as an attachment, "mailtext" / "email.mailtext" send its
// text as the body. Both check the mail settings first and say why they
// refuse; "mailfile" expands the file into a copy named "_" + the name in
// the test folder, attaches the copy and removes it afterwards, whatever
// happened. The e-mail window does the sending.

#include "results/frmEmail.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv::ui {
class Desktop;
}

namespace kv::results {

struct MailStatementContext {
    ui::Desktop* desktop { nullptr };
    dialogs::DialogSettings* dialogSettings { nullptr };
    std::string testFolder;  // ends in a separator
    std::function<MailSettings()> settings;
    // The script's text expansion.
    std::function<std::string(std::string_view)> expand;
    // A text file's lines, each followed by CR LF; nothing when it cannot be read.
    std::function<std::optional<std::string>(const std::string&)> readText;
    std::function<void(const std::string&, const std::string&)> showMessage;
    std::function<bool(const std::string&, const std::string&)> askYesNo;
    std::function<bool()> ending;
    MailTransportMaker transport;
};

class MailStatements {
public:
    enum class Kind { File, Text };

    static constexpr const char* kErrorTitle = "KVScript Error";
    static constexpr const char* kErrorHeading = "KVScript Error: Email";
    static constexpr const char* kFileErrorTitle = "File Error";
    static constexpr const char* kUnableToTranslate = "Unable to translate file: ";
    // "mailtext" on a file that cannot be read, as the other statements that read a document say it.
    static constexpr const char* kUnableToRead = "Unable to read file: ";

    explicit MailStatements(MailStatementContext context);

    // Runs a line that begins with one of the four keys.
    void run(const std::string& line);
    void run(Kind kind, const std::string& fileName);

    // Why the settings cannot be used for `kind`; empty when they can.
    static std::string settingsProblem(Kind kind, const MailSettings& settings);

private:
    void mailFile(const std::string& fileName);
    void mailText(const std::string& fileName);
    void showWindow(const std::string& attachmentPath, const std::string& body);

    MailStatementContext m_context;
};

}
