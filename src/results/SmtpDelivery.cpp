#include "results/SmtpDelivery.h"

#include "base/PluginFiles.h"
#include "base/Vb.h"
#include "results/SmtpSession.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>

namespace kv::results {

namespace {

// The error numbers of a delivery that cannot begin, numbered as the
// plugin's own failures are (libcurl's "failed initialisation" and
// "malformed address").
constexpr int kCannotStart = 2;
constexpr int kNotAnAddress = 3;

bool hostCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-'
           || c == '_';
}

bool digitsOnly(std::string_view text)
{
    if (text.empty() || text.size() > 5)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The name this machine greets the server with; "localhost" when it has no usable one.
std::string localHostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0 || name[0] == '\0')
        return "localhost";
    for (const char* c = name; *c; ++c)
        if (!hostCharacter(*c))
            return "localhost";
    return name;
}

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The session of the SMTP plugin `file`, loaded on first use and kept for
// the program; null, with `problem` saying why, when no plugin loads.
SmtpSession* loadSession(const std::string& file, std::string& problem)
{
    static std::mutex mutex;
    static std::map<std::string, SmtpSession*> loaded;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto found = loaded.find(file); found != loaded.end())
        return found->second;
    problem = "E-mail cannot be sent: the mail module " + file + " is not installed.";
    for (const std::string& path : base::pluginPaths(file)) {
        void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            const char* why = ::dlerror();
            problem = "E-mail cannot be sent: the mail module " + path + " cannot be loaded ("
                + (why ? why : "unknown error") + ").";
            continue;
        }
        auto entry = reinterpret_cast<SmtpSessionEntry>(::dlsym(library, kSmtpSessionSymbol));
        SmtpSession* session = entry ? entry() : nullptr;
        if (!session) {
            problem = "E-mail cannot be sent: " + path + " is not a mail module.";
            ::dlclose(library);
            continue;
        }
        loaded.emplace(file, session);
        return session;
    }
    return nullptr;
}

MailOutcome cannotStart(int errorNumber, std::string description)
{
    MailOutcome outcome;
    outcome.errorNumber = errorNumber;
    outcome.description = std::move(description);
    return outcome;
}

}

SmtpDelivery::~SmtpDelivery()
{
    m_cancelled.store(true);
    if (m_worker.joinable())
        m_worker.join();
}

void SmtpDelivery::start(const MailDelivery& delivery)
{
    if (m_worker.joinable()) {
        m_cancelled.store(true);
        m_worker.join();
    }
    m_connected.store(false);
    m_finished.store(false);
    m_cancelled.store(false);
    m_outcome = {};
    SmtpRequest request;
    request.url = serverUrl(delivery.server, localHostName());
    if (request.url.empty()) {
        m_outcome = cannotStart(kNotAnAddress,
                                "The mail server \"" + delivery.server + "\" is not a host name or address.");
        m_finished.store(true);
        return;
    }
    // Loaded here, on the caller's thread, which also readies the plugin's library.
    std::string problem;
    SmtpSession* session = loadSession(m_pluginFile, problem);
    if (!session) {
        m_outcome = cannotStart(kCannotStart, problem);
        m_finished.store(true);
        return;
    }
    request.from = delivery.from;
    request.to = delivery.to;
    request.message = delivery.message;
    request.timeoutSeconds = delivery.timeoutSeconds;
    request.user = environment("KV_SMTP_USER");
    request.password = environment("KV_SMTP_PASSWORD");
    m_worker = std::thread([this, session, request = std::move(request)] {
        m_outcome = session->deliver(request, m_connected, m_cancelled);
        m_finished.store(true);
    });
}

MailOutcome SmtpDelivery::outcome() const
{
    if (!m_finished.load())
        return {};
    return m_outcome;
}

std::string SmtpDelivery::serverUrl(std::string_view server, std::string_view localName)
{
    std::string rest = base::trimSpaces(server);
    std::string scheme = "smtp";
    if (base::startsWithNoCase(rest, "smtps://")) {
        scheme = "smtps";
        rest.erase(0, 8);
    } else if (base::startsWithNoCase(rest, "smtp://")) {
        rest.erase(0, 7);
    }
    if (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    std::string_view host = rest;
    std::string_view port;
    bool hasPort = false;
    if (!host.empty() && host.front() == '[') {
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos || close < 2)
            return {};
        for (char c : host.substr(1, close - 1))
            if (!(std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.'))
                return {};
        const std::string_view after = host.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return {};
            port = after.substr(1);
            hasPort = true;
        }
        host = host.substr(0, close + 1);
    } else {
        if (const std::size_t colon = host.find(':'); colon != std::string_view::npos) {
            port = host.substr(colon + 1);
            host = host.substr(0, colon);
            hasPort = true;
        }
        if (host.empty())
            return {};
        for (char c : host)
            if (!hostCharacter(c))
                return {};
    }
    if (hasPort && !digitsOnly(port))
        return {};
    std::string url = scheme + "://" + std::string(host);
    if (!port.empty())
        url += ":" + std::string(port);
    return url + "/" + std::string(localName);
}

}
