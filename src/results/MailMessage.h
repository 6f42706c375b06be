#pragma once

// The e-mail the status window sends: the MIME text of one message with a
// text part and at most one attachment, and the pieces it is made of (the
// base64 text of the attachment, the sender's display name, the attachment's
// file name). Pure text work; nothing here touches the network.

#include <string>
#include <string_view>

namespace kv::results {

struct MailContent {
    std::string from;
    std::string to;
    std::string subject;
    std::string body;
    // The attachment's file name and its base64 text; no attachment part
    // when the name is empty.
    std::string attachmentName;
    std::string encodedAttachment;
};

class MailMessage {
public:
    static constexpr const char* kSubject = "Korvel Automated Email";
    // Encoded characters per line of the attachment (18 groups of four).
    static constexpr std::size_t kEncodedLine = 72;

    // Base64 with the standard alphabet and "=" padding; every full line of
    // 72 characters is followed by CR LF, a shorter last line is not.
    static std::string encodeBase64(std::string_view bytes);

    // The part of the address before its first "@" (the whole address without one).
    static std::string displayName(std::string_view address);
    // The part of a path after its last separator ("\" or "/"); the whole path without one.
    static std::string fileName(std::string_view path);
    // False when the value holds CR, LF or NUL: written into a header or an
    // SMTP command it would start a line of its own.
    static bool isSafeValue(std::string_view value);

    // The whole message text as it goes after DATA, ending in CR LF; the
    // line of a single "." that closes the data is the SMTP client's.
    static std::string build(const MailContent& content);
};

}
