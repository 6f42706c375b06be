#include "ui/headless/Application.h"

#include "base/Clock.h"
#include "base/Cp1252.h"
#include "base/File.h"
#include "base/Random.h"
#include "base/Vb.h"
#include "ui/headless/HeadlessBackend.h"

#include <cstdlib>
#include <iostream>

namespace kv::ui {

base::Result<Application::Options> Application::parseOptions(const std::vector<std::string>& args)
{
    Options options;
    std::size_t i = 0;
    auto valueOf = [&](const std::string& arg, const std::string& name, std::string& out) -> int {
        // 1: matched and took a value, 0: not this option, -1: value missing.
        if (arg == name) {
            if (i + 1 >= args.size())
                return -1;
            out = args[++i];
            return 1;
        }
        if (arg.rfind(name + "=", 0) == 0) {
            out = arg.substr(name.size() + 1);
            return 1;
        }
        return 0;
    };
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--") {
            ++i;
            break;
        }
        if (arg.rfind("--", 0) != 0)
            break;
        std::string value;
        int matched = valueOf(arg, "--platform", value);
        if (matched == 1) {
            value = base::lowerCase(value);
            if (value != "headless" && value != "qt")
                return base::Result<Options>::failure("--platform takes headless or qt, not " + value);
            options.platform = value;
            continue;
        }
        if (matched < 0)
            return base::Result<Options>::failure("--platform needs a value (headless or qt)");
        matched = valueOf(arg, "--drive", value);
        if (matched == 1) {
            options.driveFile = value;
            continue;
        }
        if (matched < 0)
            return base::Result<Options>::failure("--drive needs a file");
        matched = valueOf(arg, "--seed", value);
        if (matched == 1) {
            double number = 0;
            if (!base::convertToNumber(value, number) || number < 0 || number != static_cast<double>(static_cast<std::uint64_t>(number)))
                return base::Result<Options>::failure("--seed takes a whole number, not " + value);
            options.seed = static_cast<std::uint64_t>(number);
            continue;
        }
        if (matched < 0)
            return base::Result<Options>::failure("--seed needs a number");
        break;  // an option of the program itself
    }
    for (; i < args.size(); ++i)
        options.arguments.push_back(args[i]);
    return options;
}

Application::Application(int& argc, char** argv, BackendMaker qtMaker)
{
    m_programPath = "kv";
    std::vector<std::string> args;
    if (argc > 0 && argv && argv[0])
        m_programPath = argv[0];
    for (int i = 1; i < argc; ++i)
        args.emplace_back(argv[i]);
    auto options = parseOptions(args);
    if (!options) {
        m_error = options.message();
        return;
    }
    m_options = std::move(*options);

    if (m_options.platform == "headless") {
        m_backend = std::make_unique<headless::HeadlessBackend>();
    } else if (qtMaker) {
        m_backendArgv = { m_programPath.data(), nullptr };
        m_backendArgc = 1;
        m_backend = qtMaker(m_backendArgc, m_backendArgv.data());
        if (!m_backend) {
            m_error = "the Qt backend could not start (no display? try --platform headless)";
            return;
        }
    } else {
        m_error = "this program was built without the Qt backend; use --platform headless";
        return;
    }
    m_desktop = std::make_unique<Desktop>(*m_backend);

    if (!m_options.driveFile.empty()) {
        auto script = base::readFile(m_options.driveFile);
        if (!script) {
            m_error = "cannot read the drive script " + m_options.driveFile + ": " + script.message();
            return;
        }
        // Drive scripts are UTF-8 files; the program's texts are Windows-1252.
        // A script that is not valid UTF-8 is taken as Windows-1252 already.
        bool lossless = true;
        std::string text = base::utf8ToCp1252(*script, &lossless);
        auto steps = Driver::parse(lossless ? text : *script);
        if (!steps) {
            m_error = steps.message();
            return;
        }
        m_driver = std::make_unique<Driver>(*m_desktop, std::move(*steps), std::cout, std::cerr);
        m_backend->setInputWaiter(m_driver.get());
    }
}

Application::~Application()
{
    if (m_backend)
        m_backend->setInputWaiter(nullptr);
    m_driver.reset();
    m_desktop.reset();
    m_backend.reset();
}

Platform& Application::platform() { return m_backend->platform(); }

void Application::configure(base::Random& random, base::Clock& clock)
{
    if (m_options.seed)
        random.setFixedSeed(*m_options.seed);
    if (auto* headless = dynamic_cast<headless::HeadlessBackend*>(m_backend.get())) {
        if (!clock.isManual())
            clock.setManual(base::kRepeatableStart);
        headless->setFollowingClock(&clock);
    }
}

int Application::exec(const std::function<int()>& body)
{
    if (!ok()) {
        // GNU style: the program's name, the message, the way to its usage.
        std::string name = m_programPath.substr(m_programPath.find_last_of('/') + 1);
        std::cerr << name << ": " << m_error << "\nTry '" << name << " --help' for more information." << std::endl;
        return 2;
    }
    int status = body();
    if (m_driver)
        status = m_driver->finish(status);
    std::cout.flush();
    return status;
}

}
