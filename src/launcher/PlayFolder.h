#pragma once

// The scratch copy a learning-mode or restricted flash-card run works on,
// and the copying of a test folder's files into it.

#include "base/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::launcher {

class PlayFolder {
public:
    // Removes `folder` with everything in it and creates it again, empty.
    // A symbolic link in it is removed, never followed.
    static base::Status prepare(std::string_view folder);

    // Copies every plain file of `from` into `to`, except those whose names
    // equal one of `excluded` (case ignored). Subfolders and hidden files
    // (names starting with ".") are not copied.
    static base::Status copyTestFiles(std::string_view from, std::string_view to,
                                      const std::vector<std::string>& excluded);
};

}
