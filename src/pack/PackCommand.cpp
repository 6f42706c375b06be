#include "pack/PackCommand.h"

#include "base/Clock.h"
#include "base/Random.h"
#include "base/ProgramHelp.h"
#include "data/Scrambler.h"
#include "pack/AuthoringWarnings.h"
#include "pack/FolderChecker.h"
#include "pack/FolderDumper.h"
#include "pack/FolderImage.h"
#include "pack/FolderWriter.h"
#include "pack/ImportCommand.h"
#include "pack/PackageCommand.h"
#include "pack/ResultsReport.h"
#include "pack/SourceReader.h"

#include <filesystem>
#include <ostream>
#include <system_error>

namespace kv::pack {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "Usage: kvpack build SOURCE.yaml OUTDIR\n"
    "       kvpack dump FOLDER\n"
    "       kvpack check FOLDER\n"
    "       kvpack import gift|moodle-xml|csv FILE OUT.yaml\n"
    "       kvpack results [--students] [--json] FOLDER\n"
    "       kvpack package CATALOGUE.yaml OUTDIR\n"
    "Compile readable test sources into test folders, print them back, check them.\n"
    "\n"
    "  build SOURCE.yaml OUTDIR   compile a test source into the test folder OUTDIR\n"
    "  dump FOLDER                print a test folder as a test source\n"
    "  check FOLDER               report every problem of a test folder, and warn\n"
    "                             where partial credit can never be earned or a\n"
    "                             typed key shows a rule character\n"
    "  import FORMAT FILE OUT.yaml   write a question bank of another tool (GIFT,\n"
    "                             Moodle XML, CSV) as a test source; what cannot be\n"
    "                             held is listed by question\n"
    "  results FOLDER             the answers of every session log as CSV, one row\n"
    "                             per question; --students: the students of a\n"
    "                             network test (never a password); --json: both,\n"
    "                             as JSON\n"
    "  package CATALOGUE.yaml OUTDIR   build a launcher package: its title, notice,\n"
    "                             branding, sounds and tests from their sources\n"
    "  --help                     show this help and exit\n"
    "  --version                  show the version and exit\n"
    "\n"
    "Exit status: 0 on success (check: no problem), 1 on failure or problems,\n"
    "2 for a usage error.\n";

bool isFolder(const std::string& path, std::ostream& err)
{
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return true;
    err << "kvpack: " << path << " is not a folder\n";
    return false;
}

int results(const std::vector<std::string>& args, const data::Scrambler& scrambler, const base::ProgramHelp& help,
            std::ostream& out, std::ostream& err)
{
    bool json = false;
    bool students = false;
    std::string folder;
    for (const std::string& arg : args) {
        if (arg == "--json")
            json = true;
        else if (arg == "--students")
            students = true;
        else if (arg.rfind("--", 0) == 0 || !folder.empty())
            return help.usageError("results takes [--students] [--json] FOLDER, not " + arg, err);
        else
            folder = arg;
    }
    if (folder.empty())
        return help.usageError("results needs a test folder", err);
    if (!isFolder(folder, err))
        return 1;
    auto results = ResultsReport::read(folder, scrambler);
    if (!results) {
        err << "kvpack: " << results.message() << "\n";
        return 1;
    }
    for (const std::string& note : results->notes)
        err << "kvpack: " << folder << ": " << note << "\n";
    if (json)
        out << ResultsReport::json(*results);
    else if (students)
        out << ResultsReport::studentsCsv(*results);
    else
        out << ResultsReport::questionsCsv(*results);
    return 0;
}

}

namespace {

int command(const std::vector<std::string>& args, const base::ProgramHelp& help, std::ostream& out, std::ostream& err)
{
    base::Random random;
    base::Clock clock;
    random.randomize(clock);
    data::Scrambler scrambler(random, clock);

    std::string command = args.empty() ? "" : args[0];
    if (command == "build" && args.size() == 3) {
        // The records go to the folder being written as they are compiled;
        // it is put in place only once the whole source has proved sound.
        FolderWriter writer(args[2], scrambler);
        std::size_t questions = 0;
        base::Result<PackedTest> test = SourceReader(scrambler, clock).read(args[1], [&](const data::QuestionRecord& q) {
            ++questions;
            (void)writer.addQuestion(q);  // a failure stops the writing and is reported by finish()
        });
        if (!test) {
            writer.abandon();
            err << test.message() << "\nkvpack: nothing was written\n";
            return 1;
        }
        if (base::Status status = writer.finish(*test); !status) {
            err << "kvpack: " << status.message() << "\nkvpack: nothing was written\n";
            return 1;
        }
        out << "kvpack: wrote " << args[2] << " (" << questions + test->questions.size() << " questions, " << test->files.size()
            << " other files)\n";
        if (!writer.carried().empty()) {
            out << "kvpack: kept the results of the old folder:";
            for (const std::string& name : writer.carried())
                out << " " << name;
            out << "\n";
        }
        return 0;
    }
    if (command == "dump" && args.size() == 2) {
        if (!isFolder(args[1], err))
            return 1;
        // The records are read and printed one after the other, never held whole.
        const FolderImage image = FolderImage::load(args[1], false);
        if (base::Status status = FolderDumper::dump(image, scrambler, clock, out); !status) {
            err << "kvpack: " << status.message() << "\n";
            return 1;
        }
        return 0;
    }
    if (command == "check" && args.size() == 2) {
        if (!isFolder(args[1], err))
            return 1;
        FolderImage image = FolderImage::load(args[1]);
        std::vector<std::string> problems = FolderChecker::check(image, scrambler);
        for (const std::string& problem : problems)
            out << problem << "\n";
        // Warnings name what works but cannot do what the author meant; they
        // do not make the folder faulty.
        std::vector<std::string> warnings = AuthoringWarnings::check(image, scrambler);
        for (const std::string& warning : warnings)
            out << "warning: " << warning << "\n";
        if (problems.empty()) {
            out << args[1] << ": no problems found";
            if (!warnings.empty())
                out << " (" << warnings.size() << (warnings.size() == 1 ? " warning" : " warnings") << ")";
            out << "\n";
            return 0;
        }
        out << args[1] << ": " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " found\n";
        return 1;
    }
    if (command == "results" && args.size() >= 2 && args.size() <= 4)
        return results({ args.begin() + 1, args.end() }, scrambler, help, out, err);
    if (command == "package" && args.size() == 3)
        return PackageCommand::run({ args.begin() + 1, args.end() }, scrambler, clock, out, err);
    if (command == "import" && args.size() == 4)
        return ImportCommand::run({ args.begin() + 1, args.end() }, out, err);
    if (command.empty())
        return help.usageError("missing command", err);
    return help.usageError("unknown command or wrong number of arguments: " + command, err);
}

}

int PackCommand::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    const base::ProgramHelp help("kvpack", kUsage, false);
    if (auto status = help.answer(args, out, err))
        return *status;
    // A dump, a check or results written to a full disk are not a success.
    return help.finish(command(args, help, out, err), out, err);
}

}
