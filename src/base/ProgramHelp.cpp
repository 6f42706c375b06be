#include "base/ProgramHelp.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <ostream>
#include <string_view>

#ifndef KV_PRODUCT_NAME
#define KV_PRODUCT_NAME "KV"
#endif
#ifndef KV_VERSION
#define KV_VERSION "0.0.0"
#endif

namespace kv::base {

namespace {

// The runtime's options of the windowed programs; each takes a value, as the
// next argument or after "=".
constexpr std::array<std::string_view, 3> kRuntimeOptions { "--platform", "--drive", "--seed" };

bool isRuntimeOption(std::string_view arg, bool& takesNext)
{
    for (std::string_view option : kRuntimeOptions) {
        if (arg == option) {
            takesNext = true;
            return true;
        }
        if (arg.size() > option.size() && arg.substr(0, option.size()) == option && arg[option.size()] == '=') {
            takesNext = false;
            return true;
        }
    }
    return false;
}

}

std::string suiteVersion() { return KV_VERSION; }
std::string productName() { return KV_PRODUCT_NAME; }

ProgramHelp::ProgramHelp(std::string name, std::string usage, bool takesRuntimeOptions)
    : m_name(std::move(name))
    , m_usage(std::move(usage))
    , m_takesRuntimeOptions(takesRuntimeOptions)
{
}

std::string ProgramHelp::versionLine() const { return m_name + " (" + productName() + ") " + suiteVersion(); }

int ProgramHelp::usageError(const std::string& message, std::ostream& err) const
{
    err << m_name << ": " << message << "\n"
        << "Try '" << m_name << " --help' for more information.\n";
    return kUsageError;
}

int ProgramHelp::finish(int status, std::ostream& out, std::ostream& err) const
{
    // A write that failed earlier left no reason behind; the last one does.
    const bool failedBefore = !out;
    errno = 0;
    out.flush();
    bool written = static_cast<bool>(out);
    // Standard output goes through the C library's buffer, which holds the
    // last part until it is flushed.
    if (&out == &std::cout && (std::fflush(stdout) != 0 || std::ferror(stdout)))
        written = false;
    // A run that failed has said why already.
    if (written || status != 0)
        return status;
    int reason = failedBefore ? 0 : errno;
    err << m_name << ": cannot write the output";
    if (reason != 0)
        err << ": " << std::strerror(reason);
    err << "\n";
    return 1;
}

std::optional<int> ProgramHelp::answer(const std::vector<std::string>& args, std::ostream& out,
                                       std::ostream& err) const
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--" || arg.size() < 2 || arg.compare(0, 2, "--") != 0)
            return std::nullopt;
        bool takesNext = false;
        if (m_takesRuntimeOptions && isRuntimeOption(arg, takesNext)) {
            if (takesNext)
                ++i;  // its value; a missing one is the runtime's own error
            continue;
        }
        if (arg == "--help") {
            out << m_usage;
            return finish(0, out, err);
        }
        if (arg == "--version") {
            out << versionLine() << "\n";
            return finish(0, out, err);
        }
        return usageError("unrecognized option '" + arg + "'", err);
    }
    return std::nullopt;
}

}
