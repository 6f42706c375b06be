#include "results/MailMessage.h"
#include "results/MailStatements.h"

#include <gtest/gtest.h>

using kv::results::MailContent;
using kv::results::MailMessage;
using kv::results::MailSettings;
using kv::results::MailStatements;

TEST(MailMessage, Base64PadsTheLastGroupAndBreaksLinesAt72)
{
    struct Case {
        std::string bytes;
        std::string encoded;
    };
    std::string fullLine;
    for (int group = 0; group < 18; ++group)
        fullLine += "YWFh";
    const Case cases[] = {
        { "", "" },
        { "M", "TQ==" },
        { "Ma", "TWE=" },
        { "Man", "TWFu" },
        { std::string("\0\xff\x10", 3), "AP8Q" },
        // 54 bytes fill one line of 72 exactly; a full line ends in CR LF, the last short one does not.
        { std::string(54, 'a'), fullLine + "\r\n" },
        { std::string(55, 'a'), fullLine + "\r\nYQ==" },
        { std::string(108, 'a'), fullLine + "\r\n" + fullLine + "\r\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(MailMessage::encodeBase64(c.bytes), c.encoded) << c.bytes.size();
}

TEST(MailMessage, NamesFromAddressesAndPaths)
{
    EXPECT_EQ(MailMessage::displayName("teacher@school.example"), "teacher");
    EXPECT_EQ(MailMessage::displayName("teacher"), "teacher");  // no "@": the whole address
    EXPECT_EQ(MailMessage::fileName("C:\\tests\\demo\\_result.txt"), "_result.txt");
    EXPECT_EQ(MailMessage::fileName("/home/kv/demo/_result.txt"), "_result.txt");
    EXPECT_EQ(MailMessage::fileName("_result.txt"), "_result.txt");  // no separator: the whole path
    EXPECT_TRUE(MailMessage::isSafeValue("a@b.example"));
    for (std::string bad : { std::string("a@b\r"), std::string("a@b\nRCPT TO:<c@d>"), std::string("a\0@b", 4) })
        EXPECT_FALSE(MailMessage::isSafeValue(bad));
}

TEST(MailMessage, BuildsTheTextPartAndTheAttachment)
{
    MailContent content { "student@example.org", "teacher@example.org", MailMessage::kSubject,
                          "Line one\nLine two", "_result.txt", "QUJD" };
    const std::string m = MailMessage::build(content);
    const std::string expected = "MIME-Version: 1.0\r\n"
                                 "From: student <student@example.org>\r\n"
                                 "To: <teacher@example.org>\r\n"
                                 "Subject: Korvel Automated Email\r\n"
                                 "Content-Type: multipart/mixed;\r\n"
                                 "              boundary=Unique-Boundary\r\n\r\n"
                                 " [ Random garbage here ]\r\n\r\n"
                                 "\r\n--Unique-Boundary\r\n"
                                 "Content-type: text/plain; charset=US-ASCII\r\n\r\n"
                                 "Line one\r\nLine two\r\n\r\n"
                                 "--Unique-Boundary\r\n"
                                 "Content-Type: multipart/parallel; boundary=Unique-Boundary-2\r\n\r\n"
                                 "--Unique-Boundary-2\r\n"
                                 "Content-Type: application/octet-stream;\r\n"
                                 " name=_result.txt\r\n"
                                 "Content-Transfer-Encoding: base64\r\n"
                                 "Content-Disposition: inline;\r\n"
                                 " filename=_result.txt\r\n\r\n"
                                 "QUJD\r\n"
                                 "--Unique-Boundary-2--\r\n--Unique-Boundary--\r\n";
    EXPECT_EQ(m, expected);

    // Without an attachment the text part is the only one, and the body is closed.
    content.attachmentName.clear();
    content.body = "Caf\xe9";
    const std::string plain = MailMessage::build(content);
    EXPECT_NE(plain.find("charset=windows-1252\r\n\r\nCaf\xe9\r\n\r\n--Unique-Boundary--\r\n"), std::string::npos);
    EXPECT_EQ(plain.find("Unique-Boundary-2"), std::string::npos);
}

TEST(MailStatements, SettingsChecksGiveTheReasonOfEachStatement)
{
    using Kind = MailStatements::Kind;
    struct Case {
        MailSettings settings;
        const char* fileReason;
    };
    const std::string cr = "\r";
    const Case cases[] = {
        { { "smtp.example", "t@example", "s@example" }, "" },
        { { "", "t@example", "s@example" }, "Email.SMTP, Email.MailTo, or Email.MailFrom invalid." },
        { { "smtp.example", "  ", "s@example" }, "Email.SMTP, Email.MailTo, or Email.MailFrom invalid." },
        { { "", "no-at", "no-at" }, "Email.SMTP, Email.MailTo, or Email.MailFrom invalid." },  // the first reason wins
        { { "smtp.example", "t.example", "s@example" }, "Email.MailTo is in an invalid format." },
        { { "smtp.example", "t@example", "s.example" }, "Email.MailFrom is in an invalid format" },
        { { "smtp.example", "t@example" + cr + "RCPT TO:<x@y>", "s@example" }, "Email.MailTo is in an invalid format." },
        { { "smtp.example", "t@example", "s@exa\nmple" }, "Email.MailFrom is in an invalid format" },
        { { "smtp.example\r\nQUIT", "t@example", "s@example" }, "Email.SMTP, Email.MailTo, or Email.MailFrom invalid." },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MailStatements::settingsProblem(Kind::File, c.settings), c.fileReason) << c.settings.mailTo;
        EXPECT_EQ(MailStatements::settingsProblem(Kind::Text, c.settings),
                  *c.fileReason ? "SMTP, Mailto, or Mailfrom invalid." : "")
            << c.settings.mailTo;
    }
}
