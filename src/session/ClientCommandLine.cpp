#include "session/ClientCommandLine.h"

#include "base/Cp1252.h"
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

std::string ClientCommandLine::join(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const std::string& argument : arguments) {
        if (!text.empty())
            text += ' ';
        // Arguments are UTF-8 like every file name; the text inside is Windows-1252.
        text += base::fileNameToText(argument);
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
