#pragma once

// The SMTP plugin: one message over SMTP with libcurl, behind the
// SmtpSession contract. Built as a module of its own (kv_mail_smtp.so) and
// loaded by SmtpDelivery on the first mail. Every reply of the server is
// read: a refused sender, recipient or message, a server that is down or
// that stops answering is a failure with the server's own reply text.
// "smtps" addresses use TLS from the start, and a plain connection moves to
// TLS when the server offers STARTTLS. Certificates are checked.

#include "results/SmtpSession.h"

namespace kv::results {

class CurlSession : public SmtpSession {
public:
    // Readies libcurl for the program (once, on the calling thread).
    CurlSession();

    MailOutcome deliver(const SmtpRequest& request, std::atomic<bool>& connected,
                        const std::atomic<bool>& cancelled) override;
};

}

extern "C" kv::results::SmtpSession* kv_smtp_session();
