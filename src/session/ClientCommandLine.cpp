#include "session/ClientCommandLine.h"

#include "base/Cp1252.h"
#include "base/HexDigit.h"
#include "base/Path.h"
#include "base/Vb.h"

namespace kv::session {

ClientCommandLine ClientCommandLine::parse(std::string_view text)
{
    ClientCommandLine line;
    if (base::lowerCase(base::trimSpaces(text)) == "/version") {
        line.version = true;
        return line;
    }
    // "/source" counts where it starts a word: a Linux folder such as
    // "/home/u/source/" holds the same letters after one of its separators.
    std::size_t at = base::findNoCase(text, "/source");
    while (at != std::string_view::npos && at > 0 && text[at - 1] != ' ')
        at = base::findNoCase(text, "/source", at + 1);
    if (at == std::string_view::npos) {
        line.testFolder = base::trimSpaces(text);
        return line;
    }
    line.testFolder = base::trimSpaces(text.substr(0, at));
    // "/source" and the one character that separates it from the folder.
    std::size_t rest = at + 7 + 1;
    if (rest < text.size())
        line.sourceFolder = base::trimSpaces(text.substr(rest));
    return line;
}

namespace {

// The local path a "file:" address names ("file:///home/u/My%20Tests/test.dat",
// "file://localhost/..."), as a file manager or a browser hands one over; any
// other argument is returned as it is. An address of another machine or with
// a bad escape is not a local path and stays as given, so that the refusal
// names what was asked for.
std::string localPathOf(const std::string& argument)
{
    std::string_view rest(argument);
    if (rest.size() < 7 || !base::equalsNoCase(rest.substr(0, 7), "file://"))
        return argument;
    rest.remove_prefix(7);
    if (rest.size() >= 9 && base::equalsNoCase(rest.substr(0, 9), "localhost"))
        rest.remove_prefix(9);
    if (rest.empty() || rest.front() != '/')
        return argument;
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] != '%') {
            path += rest[i];
            continue;
        }
        int high = i + 2 < rest.size() ? base::hexDigitValue(rest[i + 1]) : -1;
        int low = high >= 0 ? base::hexDigitValue(rest[i + 2]) : -1;
        if (low < 0 || (high == 0 && low == 0))
            return argument;
        path += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return path;
}

}

std::string ClientCommandLine::join(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty())
            text += ' ';
        // Arguments are UTF-8 like every file name; the text inside is Windows-1252.
        text += base::fileNameToText(localPathOf(argument));
    }
    return text;
}

std::string headerPathOfFolder(std::string_view folder)
{
    std::string path(folder);
    // A test's header file itself (how a file manager opens a test folder).
    if (base::equalsNoCase(base::fileNameOf(path), "test.dat"))
        return path;
    // The launcher always ends the folder with "\"; a folder typed without
    // one would otherwise name "...footest.dat" beside it.
    if (!path.empty() && path.back() != '\\' && path.back() != '/')
        path += '/';
    return path + "test.dat";
}

std::string normaliseHeaderPath(std::string_view path)
{
    return base::replaceAll(path, "\\\\", "\\");
}

std::string testFolderOfHeaderPath(std::string_view headerPath)
{
    if (headerPath.size() <= 8)
        return {};
    return std::string(headerPath.substr(0, headerPath.size() - 8));
}

}
