#pragma once

// What carries a finished message to the mail server. The e-mail window
// starts a delivery and keeps its own events running until the delivery has
// finished; the client's implementation is SmtpDelivery (a worker thread),
// tests may give their own. A program without one cannot send mail.

#include <functional>
#include <memory>
#include <string>

namespace kv::results {

struct MailDelivery {
    std::string server;   // the SMTP server setting: "host", "host:port", "smtps://host"
    std::string from;     // envelope sender and recipient, plain addresses
    std::string to;
    std::string message;  // MailMessage::build
    int timeoutSeconds { 30 };  // for the connection and for each of the server's replies
};

struct MailOutcome {
    bool sent { false };
    // True once a connection to the server stood (a failure after it is a
    // failure of the dialogue, not of the connection).
    bool connected { false };
    int errorNumber { 0 };
    std::string description;  // what went wrong, in the transport's words
    std::string serverReply;  // the server's refusing reply ("550 5.1.1 ..."), empty when none came
};

class MailTransport {
public:
    virtual ~MailTransport() = default;
    // Starts the delivery and returns at once.
    virtual void start(const MailDelivery& delivery) = 0;
    // True once the connection to the server stands.
    virtual bool connected() const = 0;
    virtual bool finished() const = 0;
    // The result, once finished.
    virtual MailOutcome outcome() const = 0;
    // Asks a running delivery to stop soon (the program is ending).
    virtual void cancel() = 0;
};

using MailTransportMaker = std::function<std::unique_ptr<MailTransport>()>;

}
