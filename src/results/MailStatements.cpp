#include "results/MailStatements.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "results/MailMessage.h"

namespace kv::results {

namespace {

bool blank(std::string_view value)
{
    return base::trimSpaces(value).empty();
}

// A name that stays inside the test folder: not absolute, no "..".
bool staysInFolder(std::string_view name)
{
    if (base::isAbsolutePath(name))
        return false;
    for (const std::string& part : base::pathComponents(name))
        if (part == "..")
            return false;
    return true;
}

// Removes the attachment copy when the statement is done, however it ends.
class CopyRemover {
public:
    explicit CopyRemover(std::string path) : m_path(std::move(path)) { }
    ~CopyRemover()
    {
        if (base::fileExists(m_path))
            (void)base::removeFile(m_path);
    }
    CopyRemover(const CopyRemover&) = delete;
    CopyRemover& operator=(const CopyRemover&) = delete;

private:
    std::string m_path;
};

}

MailStatements::MailStatements(MailStatementContext context) : m_context(std::move(context)) { }

std::string MailStatements::settingsProblem(Kind kind, const MailSettings& s)
{
    // A value with a line break or NUL would write lines of its own into the
    // SMTP dialogue or the headers: it is refused as malformed.
    const bool missing = blank(s.server) || blank(s.mailTo) || blank(s.mailFrom) || !MailMessage::isSafeValue(s.server);
    const bool badTo = s.mailTo.find('@') == std::string::npos || !MailMessage::isSafeValue(s.mailTo);
    const bool badFrom = s.mailFrom.find('@') == std::string::npos || !MailMessage::isSafeValue(s.mailFrom);
    if (kind == Kind::Text)
        return missing || badTo || badFrom ? "SMTP, Mailto, or Mailfrom invalid." : "";
    if (missing)
        return "Email.SMTP, Email.MailTo, or Email.MailFrom invalid.";
    if (badTo)
        return "Email.MailTo is in an invalid format.";
    if (badFrom)
        return "Email.MailFrom is in an invalid format";
    return {};
}

void MailStatements::run(const std::string& line)
{
    const std::string lower = base::lowerCase(line);
    const bool prefixed = lower.starts_with("email.");
    const Kind kind = lower.starts_with(prefixed ? "email.mailfile" : "mailfile") ? Kind::File : Kind::Text;
    const std::size_t keyLength = prefixed ? 14 : 8;
    const std::string rest = line.size() > keyLength + 1 ? line.substr(keyLength + 1) : std::string();
    run(kind, m_context.expand ? m_context.expand(rest) : rest);
}

void MailStatements::run(Kind kind, const std::string& fileName)
{
    const MailSettings settings = m_context.settings ? m_context.settings() : MailSettings {};
    const std::string problem = settingsProblem(kind, settings);
    if (!problem.empty()) {
        if (m_context.showMessage)
            m_context.showMessage(std::string(kErrorHeading) + "\r\n\r\n" + problem, kErrorTitle);
        return;
    }
    if (kind == Kind::File)
        mailFile(base::trimSpaces(fileName));
    else
        mailText(base::trimSpaces(fileName));
}

void MailStatements::mailFile(const std::string& fileName)
{
    const std::string copy = m_context.testFolder + "_" + fileName;
    const auto fail = [&] {
        if (m_context.showMessage)
            m_context.showMessage(std::string(kUnableToTranslate) + "\r\n\r\n" + copy, kFileErrorTitle);
    };
    if (fileName.empty() || !staysInFolder(fileName)) {
        fail();
        return;
    }
    std::optional<std::string> text = m_context.readText ? m_context.readText(m_context.testFolder + fileName)
                                                         : std::nullopt;
    if (!text) {
        fail();
        return;
    }
    const std::string expanded = m_context.expand ? m_context.expand(*text) : *text;
    CopyRemover remover(copy);
    if (!base::writeFileAtomic(copy, expanded)) {
        fail();
        return;
    }
    showWindow(copy, {});
}

void MailStatements::mailText(const std::string& fileName)
{
    const std::string path = m_context.testFolder + fileName;
    std::optional<std::string> text;
    if (!fileName.empty() && staysInFolder(fileName) && m_context.readText)
        text = m_context.readText(path);
    if (!text) {
        if (m_context.showMessage)
            m_context.showMessage(std::string(kUnableToRead) + "\r\n\r\n" + path, kFileErrorTitle);
        return;
    }
    showWindow({}, m_context.expand ? m_context.expand(*text) : *text);
}

void MailStatements::showWindow(const std::string& attachmentPath, const std::string& body)
{
    if (!m_context.desktop || !m_context.dialogSettings)
        return;
    EmailContext context;
    context.settings = m_context.settings;
    context.attachmentPath = attachmentPath;
    context.body = body;
    context.transport = m_context.transport;
    context.showMessage = m_context.showMessage;
    context.askYesNo = m_context.askYesNo;
    context.ending = m_context.ending;
    frmEmail window(*m_context.desktop, *m_context.dialogSettings, context);
    window.showModal();
    if (window.isLoaded())
        (void)window.unload();
}

}
