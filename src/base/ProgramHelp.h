#pragma once

// The options every program answers the same way, before it opens a window
// or touches a file: "--help" prints the program's usage on standard output,
// "--version" its version line; both exit 0 and write nothing. An option the
// program does not know is a usage error: "NAME: unrecognized option '--x'"
// and a pointer to --help on standard error, exit status 2.

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace kv::base {

class ProgramHelp {
public:
    // The exit status of a usage error.
    static constexpr int kUsageError = 2;

    // The paragraph of a usage text that lists the runtime's options, with
    // --help and --version, for the programs that take them.
    static constexpr const char* kRuntimeOptions =
        "Runtime options, before the program's own arguments:\n"
        "  --platform headless|qt   the window system (default qt; headless needs no display)\n"
        "  --drive FILE             run the automation script FILE against the program\n"
        "  --seed N                 repeatable randomness (also the variable KV_SEED)\n"
        "  --help                   show this help and exit\n"
        "  --version                show the version and exit\n";

    // name: the program's name as the user types it; usage: the --help text.
    // takesRuntimeOptions: the program accepts the runtime's --platform,
    // --drive and --seed (each with a value) in front of its own arguments.
    ProgramHelp(std::string name, std::string usage, bool takesRuntimeOptions);

    // Looks at the arguments (argv[0] left out). Returns the exit status when
    // --help, --version or an unknown option settled the run; nothing when the
    // program goes on. Options are read up to "--" or the first argument that
    // is not an option.
    std::optional<int> answer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) const;

    // "NAME (KV Test Delivery Suite) 1.0.0".
    std::string versionLine() const;
    // The exit status of a run that ended with `status`, once its standard
    // output is written out: a successful run whose report could not be
    // written whole (a full disk) is a failure, said as "NAME: cannot write
    // the output: REASON" on standard error, exit status 1.
    int finish(int status, std::ostream& out, std::ostream& err) const;
    // Writes "NAME: message" and the pointer to --help; returns kUsageError.
    int usageError(const std::string& message, std::ostream& err) const;

    const std::string& name() const { return m_name; }
    const std::string& usage() const { return m_usage; }

private:
    std::string m_name;
    std::string m_usage;
    bool m_takesRuntimeOptions { false };
};

// The suite's version as "MAJOR.MINOR.PATCH".
std::string suiteVersion();
// The product name shown in version texts.
std::string productName();

}
