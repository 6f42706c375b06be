#include "base/File.h"
#include "results/SmtpDelivery.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

using kv::results::MailDelivery;
using kv::results::MailOutcome;
using kv::results::SmtpDelivery;

namespace {

// A socket on 127.0.0.1 that takes connections (the kernel's backlog) and never answers;
// unless listening, it holds its port closed: connections to it are refused and no
// other program can take the port while the test runs.
class SilentServer {
public:
    explicit SilentServer(bool listening = true)
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        if (listening)
            ::listen(m_socket, 4);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_socket); }
    int port() const { return m_port; }

private:
    int m_socket { -1 };
    int m_port { 0 };
};

MailOutcome deliverAndWait(SmtpDelivery& delivery, const MailDelivery& what)
{
    delivery.start(what);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!delivery.finished() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(delivery.finished());
    return delivery.outcome();
}

}

TEST(SmtpDelivery, ServerSettingsBecomeAddresses)
{
    struct Case {
        const char* server;
        const char* url;
    };
    const Case cases[] = {
        { "mail.example.org", "smtp://mail.example.org/client" },
        { " mail.example.org ", "smtp://mail.example.org/client" },
        { "127.0.0.1:2525", "smtp://127.0.0.1:2525/client" },
        { "smtps://mail.example.org", "smtps://mail.example.org/client" },
        { "SMTP://mail.example.org:587/", "smtp://mail.example.org:587/client" },
        { "[::1]:2525", "smtp://[::1]:2525/client" },
        { "", "" },
        { "user:secret@mail.example.org", "" },  // no credentials in the test's settings
        { "mail.example.org:smtp", "" },
        { "mail.example.org/../x", "" },
        { "http://mail.example.org", "" },
        { "mail example.org", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmtpDelivery::serverUrl(c.server, "client"), c.url) << c.server;
}

TEST(SmtpDelivery, RefusedConnectionIsAConnectionFailure)
{
    const SilentServer closed(false);
    SmtpDelivery delivery;
    const MailOutcome outcome = deliverAndWait(
        delivery, { "127.0.0.1:" + std::to_string(closed.port()), "s@example.org", "t@example.org", "Subject: x\r\n\r\nx\r\n", 30 });
    EXPECT_FALSE(outcome.sent);
    EXPECT_FALSE(outcome.connected);
    EXPECT_NE(outcome.errorNumber, 0);
    EXPECT_FALSE(outcome.description.empty());
}

TEST(SmtpDelivery, ServerThatNeverAnswersTimesOut)
{
    // The client's limit is 30 seconds; the same limit, made short here.
    SilentServer server;
    SmtpDelivery delivery;
    const auto started = std::chrono::steady_clock::now();
    const MailOutcome outcome = deliverAndWait(
        delivery, { "127.0.0.1:" + std::to_string(server.port()), "s@example.org", "t@example.org", "x\r\n", 1 });
    EXPECT_FALSE(outcome.sent);
    EXPECT_TRUE(outcome.connected);
    EXPECT_EQ(outcome.description, "The mail server did not answer within 1 seconds.");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
}

TEST(SmtpDelivery, WithoutItsPluginMailFailsSayingSo)
{
    // A plugin that is missing, and one that is no library: both fail at
    // once, before any connection, and say which module is at fault.
    TempFolder own;
    ASSERT_TRUE(kv::base::writeFileAtomic(own.folder() + "kv_damaged_smtp.so", "not a library").ok());
    ::setenv("KV_PLUGIN_DIR", own.path().c_str(), 1);
    struct Case {
        const char* file;
        const char* says;
    };
    const Case cases[] = {
        { "kv_no_such_smtp.so", "the mail module kv_no_such_smtp.so is not installed" },
        { "kv_damaged_smtp.so", "kv_damaged_smtp.so cannot be loaded" },
    };
    for (const Case& c : cases) {
        SmtpDelivery delivery(c.file);
        const MailOutcome outcome
            = deliverAndWait(delivery, { "127.0.0.1:25", "s@example.org", "t@example.org", "x\r\n", 30 });
        EXPECT_FALSE(outcome.sent) << c.file;
        EXPECT_FALSE(outcome.connected) << c.file;
        EXPECT_NE(outcome.errorNumber, 0) << c.file;
        EXPECT_NE(outcome.description.find(c.says), std::string::npos) << outcome.description;
    }
    ::unsetenv("KV_PLUGIN_DIR");
}
