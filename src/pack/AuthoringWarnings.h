#pragma once

// What `kvpack check` warns an author about: settings that are valid but
// cannot do what they say. A partial credit that no answer can ever earn,
// and a typed key whose visible part (shown to the student in the feedback
// and by Show Answers) starts a line with a rule character, so the student
// would read "!Rome" or "*Sun*Sol". Warnings do not make a folder faulty.

#include "pack/FolderImage.h"

#include <string>
#include <vector>

namespace kv::data {
class Scrambler;
}

namespace kv::pack {

class AuthoringWarnings {
public:
    static std::vector<std::string> check(const FolderImage& image, const data::Scrambler& scrambler);
};

}
