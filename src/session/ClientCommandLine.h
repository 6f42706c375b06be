#pragma once

// The client's command line, taken as one text: "/version" alone, a test
// folder ending with a separator, optionally followed by "/source" and the
// folder that holds the original question bank, or nothing.

#include <string>
#include <string_view>
#include <vector>

namespace kv::session {

struct ClientCommandLine {
    bool version { false };    // the whole text was "/version" (any case, blanks around)
    std::string testFolder;    // the text before "/source", trimmed; empty: none given
    std::string sourceFolder;  // the text after "/source" and one more character, trimmed

    static ClientCommandLine parse(std::string_view text);
    // The program's arguments (UTF-8, as file names are) joined with single
    // spaces, as one Windows-1252 text; a "file://" address of this machine
    // counts as the local path it names.
    static std::string join(const std::vector<std::string>& arguments);
};

// The header path of a folder given on the command line: the folder, a
// separator when it ends without one, and "test.dat"; a path that already
// names "test.dat" (in any case) is the header path itself.
std::string headerPathOfFolder(std::string_view folder);

// Every doubled backslash becomes one.
std::string normaliseHeaderPath(std::string_view path);

// The test folder of a header path: the path without its last 8 characters
// ("test.dat" in some case), so it ends with its separator.
std::string testFolderOfHeaderPath(std::string_view headerPath);

}
