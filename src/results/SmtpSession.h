#pragma once

// The contract between SmtpDelivery and the SMTP plugin (results/smtp), which
// holds the libcurl code in a module of its own so that the client loads
// libcurl only when it first sends mail. The plugin exports one C function,
// kv_smtp_session (kSmtpSessionSymbol), giving its session object; the
// delivery calls it on the thread that starts the first delivery.

#include "results/MailTransport.h"

#include <atomic>
#include <string>

namespace kv::results {

// One message for one server, as the session sends it.
struct SmtpRequest {
    std::string url;       // SmtpDelivery::serverUrl
    std::string from;      // envelope sender and recipient, plain addresses
    std::string to;
    std::string message;
    long timeoutSeconds { 30 };
    std::string user;      // empty: no login
    std::string password;
};

class SmtpSession {
public:
    virtual ~SmtpSession() = default;
    // Sends the message over one connection and gives the outcome; sets
    // `connected` once the connection stands and gives up soon after
    // `cancelled` is set. Called on a worker thread, one delivery at a time
    // per caller; deliveries of several callers may run at once.
    virtual MailOutcome deliver(const SmtpRequest& request, std::atomic<bool>& connected,
                                const std::atomic<bool>& cancelled) = 0;
};

using SmtpSessionEntry = SmtpSession* (*)();
inline constexpr const char* kSmtpSessionSymbol = "kv_smtp_session";

}
