#include "results/SmtpDelivery.h"

#include "base/Vb.h"

#include <curl/curl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace kv::results {

namespace {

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

// Feeds the message to libcurl.
struct Upload {
    std::string_view text;
    std::size_t sent { 0 };
};

std::size_t readMessage(char* buffer, std::size_t size, std::size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const std::size_t n = std::min(size * count, upload->text.size() - upload->sent);
    std::memcpy(buffer, upload->text.data() + upload->sent, n);
    upload->sent += n;
    return n;
}

// Keeps the server's replies. Only what the server says is kept: what the
// client says (the AUTH line among it) is never looked at.
struct Replies {
    std::string pending;
    std::string last;
    std::string refusal;  // the last reply of 400 or more
};

void takeReplyLine(Replies& replies, std::string line)
{
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    if (line.empty())
        return;
    replies.last = line;
    if (line.size() >= 3 && line[0] >= '4' && line[0] <= '5')
        replies.refusal = line;
}

int onDebug(CURL*, curl_infotype type, char* data, std::size_t size, void* user)
{
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto* replies = static_cast<Replies*>(user);
    replies->pending.append(data, size);
    std::size_t end = 0;
    while ((end = replies->pending.find('\n')) != std::string::npos) {
        takeReplyLine(*replies, replies->pending.substr(0, end + 1));
        replies->pending.erase(0, end + 1);
    }
    return 0;
}

struct Progress {
    CURL* curl;
    std::atomic<bool>* connected;
    const std::atomic<bool>* cancelled;
};

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    auto* progress = static_cast<Progress*>(user);
    curl_off_t connectTime = 0;
    if (curl_easy_getinfo(progress->curl, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK && connectTime > 0)
        progress->connected->store(true);
    return progress->cancelled->load() ? 1 : 0;
}

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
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
    initialiseOnce();
    m_connected.store(false);
    m_finished.store(false);
    m_cancelled.store(false);
    m_outcome = {};
    Credentials credentials { environment("KV_SMTP_USER"), environment("KV_SMTP_PASSWORD") };
    m_worker = std::thread([this, delivery, credentials = std::move(credentials)] {
        m_outcome = deliver(delivery, credentials, m_connected, m_cancelled);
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

MailOutcome SmtpDelivery::deliver(const MailDelivery& delivery, const Credentials& credentials,
                                  std::atomic<bool>& connected, const std::atomic<bool>& cancelled)
{
    MailOutcome outcome;
    const std::string url = serverUrl(delivery.server, localHostName());
    if (url.empty()) {
        outcome.errorNumber = CURLE_URL_MALFORMAT;
        outcome.description = "The mail server \"" + delivery.server + "\" is not a host name or address.";
        return outcome;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        outcome.errorNumber = CURLE_FAILED_INIT;
        outcome.description = curl_easy_strerror(CURLE_FAILED_INIT);
        return outcome;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    Upload upload { delivery.message };
    Replies replies;
    Progress progress { curl, &connected, &cancelled };
    const std::string from = "<" + delivery.from + ">";
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + delivery.to + ">").c_str());
    const long timeout = delivery.timeoutSeconds;

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // A server that takes the message but stops reading it is caught too.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, timeout);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(delivery.message.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readMessage);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    // The debug stream is how libcurl hands over the server's replies; it is kept in memory only.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &onDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &replies);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    if (!credentials.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, credentials.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, credentials.password.c_str());
    }

    const CURLcode result = curl_easy_perform(curl);
    curl_off_t connectTime = 0;
    if (curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime) == CURLE_OK && connectTime > 0)
        connected.store(true);
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);

    outcome.connected = connected.load();
    if (result == CURLE_OK) {
        outcome.sent = true;
        return outcome;
    }
    outcome.errorNumber = static_cast<int>(result);
    outcome.description = curl_easy_strerror(result);
    if (result == CURLE_OPERATION_TIMEDOUT && outcome.connected)
        outcome.description = "The mail server did not answer within " + std::to_string(timeout) + " seconds.";
    else if (errorText[0] != '\0')
        outcome.description += std::string(": ") + errorText;
    outcome.serverReply = replies.refusal;
    return outcome;
}

}
