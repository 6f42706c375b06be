#pragma once

// The kvpack command line:
//   kvpack build SOURCE.yaml OUTDIR   compile a test source into a test folder
//   kvpack dump FOLDER                print a test folder as a test source
//   kvpack check FOLDER               report every problem of a test folder
// Exit status 0 on success (check: no problem), 1 on failure or problems, 2 on wrong usage.

#include <iosfwd>
#include <string>
#include <vector>

namespace kv::pack {

class PackCommand {
public:
    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

}
