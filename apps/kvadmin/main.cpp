// kvadmin: the administrator's command line for a network test's student file.
//
//   kvadmin FOLDER list                      names, states and progress
//   kvadmin FOLDER add NAME PASSWORD [STATE]  a new student (PERMIT unless told)
//   kvadmin FOLDER set NAME STATE             PERMIT, DENY, ONLINE or DONE
//   kvadmin FOLDER remove NAME
//
// A PASSWORD of "-" is read from the first line of standard input, so that it
// need not appear on a command line. Passwords are never printed. Every
// change locks the records it rewrites, so it is safe while clients run.

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/File.h"
#include "base/ProgramHelp.h"
#include "base/Random.h"
#include "data/Scrambler.h"
#include "data/StudentAdmin.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using kv::data::StudentAdmin;

constexpr const char* kUsage =
    "Usage: kvadmin FOLDER list\n"
    "       kvadmin FOLDER add NAME PASSWORD [STATE]   (PASSWORD \"-\": read from standard input)\n"
    "       kvadmin FOLDER set NAME STATE              (STATE: PERMIT, DENY, ONLINE or DONE)\n"
    "       kvadmin FOLDER remove NAME\n"
    "Keep the student file (student.dat) of a network test in FOLDER.\n"
    "\n"
    "  --help      show this help and exit\n"
    "  --version   show the version and exit\n"
    "\n"
    "Passwords are never printed. Exit status: 0 on success, 1 when the change\n"
    "failed, 2 for a usage error.\n";

const kv::base::ProgramHelp kHelp("kvadmin", kUsage, false);

int fail(const std::string& message)
{
    std::cerr << "kvadmin: " << message << "\n";
    return 1;
}

std::string local(const std::string& text)
{
    bool lossless = true;
    std::string converted = kv::base::utf8ToCp1252(text, &lossless);
    return lossless ? converted : std::string();
}

int list(const StudentAdmin& admin, const std::string& folder)
{
    // Listing changes nothing: a folder without a student file (not yet a
    // network test's, or a mistyped folder) is said to have none, and no
    // empty file is left in it.
    // A folder that is not there, or a student file that is not a file, is
    // an error: "no students yet" would hide a mistyped or broken path.
    if (!kv::base::folderExists(folder))
        return fail(folder + " is not a folder");
    std::error_code ec;
    if (!kv::base::fileExists(admin.file().path()) && std::filesystem::symlink_status(admin.file().path(), ec).type()
            != std::filesystem::file_type::not_found)
        return fail(admin.file().path() + " is not a file (a folder or other entry has its name)");
    if (!kv::base::fileExists(admin.file().path())) {
        std::cout << "Record\tName\tState\tProgress\n";
        std::cerr << "kvadmin: " << admin.file().path() << " does not exist: no students yet (add creates it)\n";
        return 0;
    }
    auto students = admin.list();
    if (!students)
        return fail(students.message());
    std::cout << "Record\tName\tState\tProgress\n";
    for (const auto& s : students.value())
        std::cout << s.record + 1 << "\t" << kv::base::cp1252ToUtf8(s.name) << "\t" << kv::base::cp1252ToUtf8(s.state)
                  << "\t" << kv::base::cp1252ToUtf8(s.progress) << "\n";
    // A file cut off in a record (a copy broken off) lists its whole records;
    // the part left over is named rather than passed over.
    if (auto size = kv::base::fileSize(admin.file().path())) {
        const std::uint64_t record = kv::data::StudentRecord::kSize;
        if (*size % record != 0)
            std::cerr << "kvadmin: warning: " << admin.file().path() << " is " << *size << " bytes long, not a whole number of "
                      << record << "-byte records: the " << *size % record << " bytes after record " << *size / record
                      << " are not listed\n";
    }
    return 0;
}

int run(const std::vector<std::string>& args)
{
    if (args.size() < 2)
        return kHelp.usageError("missing arguments", std::cerr);
    kv::base::Clock clock;
    kv::base::Random random;
    random.randomize(clock);
    kv::data::Scrambler scrambler(random, clock);
    StudentAdmin admin(args[0], scrambler);
    const std::string& command = args[1];

    auto textArgument = [&](std::size_t i, const char* what, std::string& out) {
        out = local(args[i]);
        if (out.empty() && !args[i].empty()) {
            std::cerr << "kvadmin: the " << what << " has characters the student file cannot hold\n";
            return false;
        }
        return true;
    };

    if (command == "list" && args.size() == 2)
        return list(admin, args[0]);

    if (command == "add" && (args.size() == 4 || args.size() == 5)) {
        std::string name;
        std::string password;
        if (!textArgument(2, "name", name))
            return 1;
        if (args[3] == "-") {
            // A line is needed, even an empty one: standard input that ends
            // at once (a command before the pipe that failed) adds nobody
            // without a password.
            std::string line;
            if (!std::getline(std::cin, line))
                return fail("no password on standard input (one line was expected)");
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            bool lossless = true;
            password = kv::base::utf8ToCp1252(line, &lossless);
            if (!lossless)
                return fail("the password has characters the student file cannot hold");
        } else if (!textArgument(3, "password", password)) {
            return 1;
        }
        const std::string state = args.size() == 5 ? args[4] : std::string(kv::data::kStatePermit);
        kv::base::Status added = admin.add(name, password, state);
        if (!added)
            return fail(added.message());
        std::cout << "added " << args[2] << " (" << state << ")\n";
        return 0;
    }

    if (command == "set" && args.size() == 4) {
        std::string name;
        if (!textArgument(2, "name", name))
            return 1;
        auto changed = admin.setState(name, args[3]);
        if (!changed)
            return fail(changed.message());
        if (changed.value() == 0)
            return fail("no student named " + args[2]);
        std::cout << "set " << args[2] << " to " << args[3] << "\n";
        return 0;
    }

    if (command == "remove" && args.size() == 3) {
        std::string name;
        if (!textArgument(2, "name", name))
            return 1;
        auto removed = admin.remove(name);
        if (!removed)
            return fail(removed.message());
        if (removed.value() == 0)
            return fail("no student named " + args[2]);
        std::cout << "removed " << args[2] << "\n";
        return 0;
    }

    return kHelp.usageError("unknown command or wrong number of arguments", std::cerr);
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> args { argv + 1, argv + argc };
    if (auto status = kHelp.answer(args, std::cout, std::cerr))
        return *status;
    return kHelp.finish(run(args), std::cout, std::cerr);
}
