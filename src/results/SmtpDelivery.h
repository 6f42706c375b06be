#pragma once

// Delivery of one message over SMTP with libcurl, on a worker thread so that
// the window that waits for it keeps handling its events and timers. Every
// reply of the server is read: a refused sender, recipient or message, a
// server that is down or that stops answering is a failure with the
// server's own reply text. The server setting may name a port
// ("host:port", 25 when none); "smtps://host" uses TLS from the start, and a
// plain connection moves to TLS when the server offers STARTTLS.
// Certificates are checked. A user name and password, when the server asks
// for them, come only from the environment (KV_SMTP_USER, KV_SMTP_PASSWORD)
// and go nowhere but to the server.

#include "results/MailTransport.h"

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

namespace kv::results {

class SmtpDelivery : public MailTransport {
public:
    SmtpDelivery() = default;
    ~SmtpDelivery() override;
    SmtpDelivery(const SmtpDelivery&) = delete;
    SmtpDelivery& operator=(const SmtpDelivery&) = delete;

    void start(const MailDelivery& delivery) override;
    bool connected() const override { return m_connected.load(); }
    bool finished() const override { return m_finished.load(); }
    MailOutcome outcome() const override;
    void cancel() override { m_cancelled.store(true); }

    // The address libcurl is given for a server setting, with `localName`
    // as the name the client greets with; empty when the setting names no
    // host (only letters, digits, ".", "-", "_", or a bracketed IPv6
    // address, then an optional ":port").
    static std::string serverUrl(std::string_view server, std::string_view localName);

private:
    struct Credentials {
        std::string user;
        std::string password;
    };
    static MailOutcome deliver(const MailDelivery& delivery, const Credentials& credentials,
                               std::atomic<bool>& connected, const std::atomic<bool>& cancelled);

    std::thread m_worker;
    std::atomic<bool> m_connected { false };
    std::atomic<bool> m_finished { false };
    std::atomic<bool> m_cancelled { false };
    MailOutcome m_outcome;  // written by the worker before m_finished
};

}
