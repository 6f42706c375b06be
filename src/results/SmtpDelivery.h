#pragma once

// Delivery of one message over SMTP, on a worker thread so that the window
// that waits for it keeps handling its events and timers. The dialogue with
// the server is the SMTP plugin's (kv_mail_smtp.so, libcurl; see
// SmtpSession.h), loaded from the plugin folders (base/PluginFiles.h) on the
// first mail; a plugin that cannot be loaded makes the delivery fail at once,
// saying so. Every reply of the server is read: a refused sender, recipient
// or message, a server that is down or that stops answering is a failure
// with the server's own reply text. The server setting may name a port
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
#include <utility>

namespace kv::results {

class SmtpDelivery : public MailTransport {
public:
    static constexpr const char* kPluginFile = "kv_mail_smtp.so";

    // `pluginFile`: the SMTP plugin's file name in the plugin folders.
    explicit SmtpDelivery(std::string pluginFile = kPluginFile) : m_pluginFile(std::move(pluginFile)) { }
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
    std::string m_pluginFile;
    std::thread m_worker;
    std::atomic<bool> m_connected { false };
    std::atomic<bool> m_finished { false };
    std::atomic<bool> m_cancelled { false };
    MailOutcome m_outcome;  // written by the worker before m_finished
};

}
