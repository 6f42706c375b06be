#pragma once

// The start-up every program shares. Takes the runtime's own options from
// the front of the command line:
//   --platform headless|qt   (default qt; headless needs no display)
//   --drive FILE             run the drive script FILE against the program
//   --seed N                 seed the random generator (also env KV_SEED)
// then creates the backend, the desktop and the driver. The program's own
// arguments follow. The Qt backend comes from the maker passed in (null when
// the program is built without Qt).

#include "base/Result.h"
#include "ui/BackendFactory.h"
#include "ui/Desktop.h"
#include "ui/Driver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::base {
class Clock;
class Random;
}

namespace kv::ui {

class Application {
public:
    struct Options {
        std::string platform { "qt" };
        std::string driveFile;
        std::optional<std::uint64_t> seed;
        std::vector<std::string> arguments;  // the program's own, argv[0] left out
    };
    // Parses the runtime's options; error for a bad or incomplete option.
    static base::Result<Options> parseOptions(const std::vector<std::string>& args);

    Application(int& argc, char** argv, BackendMaker qtMaker = nullptr);
    ~Application();

    // False when the options were bad or the backend could not start (the
    // message is in error(); exit with status 2).
    bool ok() const { return m_error.empty(); }
    const std::string& error() const { return m_error; }

    const Options& options() const { return m_options; }
    const std::vector<std::string>& arguments() const { return m_options.arguments; }
    const std::string& programPath() const { return m_programPath; }
    Backend& backend() { return *m_backend; }
    Desktop& desktop() { return *m_desktop; }
    Platform& platform();
    Driver* driver() { return m_driver.get(); }
    bool isHeadless() const { return m_options.platform == "headless"; }

    // Applies --seed to the random generator and, under headless, fixes the
    // clock at kRepeatableStart (2000-01-01 12:00:00) and keeps it in step with
    // the virtual clock.
    void configure(base::Random& random, base::Clock& clock);

    // Runs the program's body and gives the status to exit with: the body's
    // own, or the driver's verdict (3 when steps were left over).
    int exec(const std::function<int()>& body);

private:
    Options m_options;
    std::string m_programPath;
    std::string m_error;
    // What the Qt backend sees of the command line: the program only (our
    // options would read as Qt's own, "--platform" among them).
    int m_backendArgc { 1 };
    std::vector<char*> m_backendArgv;
    std::unique_ptr<Backend> m_backend;
    std::unique_ptr<Desktop> m_desktop;
    std::unique_ptr<Driver> m_driver;
};

}
