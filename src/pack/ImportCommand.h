#pragma once

// kvpack import gift|moodle-xml|csv FILE OUT.yaml: reads a question bank of
// another tool and writes it as a test source, with the pictures it embeds
// beside OUT.yaml. What the suite cannot hold is listed, question by
// question, on standard error; a file that cannot be read as its format
// writes nothing.

#include <iosfwd>
#include <string>
#include <vector>

namespace kv::pack {

class ImportCommand {
public:
    // `args`: FORMAT FILE OUT.yaml. Exit status 0 when written, 1 when not.
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    // The format names, for the usage text.
    static const char* formats();
};

}
