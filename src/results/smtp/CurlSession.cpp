#include "results/smtp/CurlSession.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>

namespace kv::results {

namespace {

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

}

CurlSession::CurlSession()
{
    curl_global_init(CURL_GLOBAL_DEFAULT);
}

MailOutcome CurlSession::deliver(const SmtpRequest& request, std::atomic<bool>& connected,
                                 const std::atomic<bool>& cancelled)
{
    MailOutcome outcome;
    CURL* curl = curl_easy_init();
    if (!curl) {
        outcome.errorNumber = CURLE_FAILED_INIT;
        outcome.description = curl_easy_strerror(CURLE_FAILED_INIT);
        return outcome;
    }
    char errorText[CURL_ERROR_SIZE] = {};
    Upload upload { request.message };
    Replies replies;
    Progress progress { curl, &connected, &cancelled };
    const std::string from = "<" + request.from + ">";
    curl_slist* recipients = curl_slist_append(nullptr, ("<" + request.to + ">").c_str());
    const long timeout = request.timeoutSeconds;

    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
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
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(request.message.size()));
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
    if (!request.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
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

kv::results::SmtpSession* kv_smtp_session()
{
    static kv::results::CurlSession session;
    return &session;
}
