#include "results/MailMessage.h"

#include "base/Path.h"

namespace kv::results {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::string_view kCrLf = "\r\n";

// Line ends of the body made CR LF throughout: SMTP carries no bare CR or LF.
std::string withCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += kCrLf;
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += kCrLf;
        } else {
            out += c;
        }
    }
    return out;
}

bool isAscii(std::string_view text)
{
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

}

std::string MailMessage::encodeBase64(std::string_view bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4 + (bytes.size() / 54 + 1) * 2);
    std::size_t onLine = 0;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        const unsigned b0 = static_cast<unsigned char>(bytes[i]);
        const unsigned b1 = left > 1 ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned b2 = left > 2 ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const unsigned group = (b0 << 16) | (b1 << 8) | b2;
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
        onLine += 4;
        if (onLine == kEncodedLine) {
            out += kCrLf;
            onLine = 0;
        }
    }
    return out;
}

std::string MailMessage::displayName(std::string_view address)
{
    return std::string(address.substr(0, address.find('@')));
}

std::string MailMessage::fileName(std::string_view path)
{
    const std::size_t at = path.find_last_of("\\/");
    return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

bool MailMessage::isSafeValue(std::string_view value)
{
    return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

std::string MailMessage::build(const MailContent& content)
{
    // A body of plain ASCII says so; one with accented letters names the
    // code page its text is in, so the reader sees the same letters.
    const std::string charset = isAscii(content.body) ? "US-ASCII" : "windows-1252";
    std::string m;
    m.reserve(content.body.size() + content.encodedAttachment.size() + 1024);
    m += "MIME-Version: 1.0\r\n";
    m += "From: " + displayName(content.from) + " <" + content.from + ">\r\n";
    m += "To: <" + content.to + ">\r\n";
    m += "Subject: " + content.subject + "\r\n";
    m += "Content-Type: multipart/mixed;\r\n";
    m += "              boundary=Unique-Boundary\r\n\r\n";
    m += " [ Random garbage here ]\r\n\r\n";
    m += "\r\n--Unique-Boundary\r\n";
    m += "Content-type: text/plain; charset=" + charset + "\r\n\r\n";
    m += withCrLf(content.body) + "\r\n\r\n";
    if (content.attachmentName.empty()) {
        // The multipart body is closed, as every reader expects.
        m += "--Unique-Boundary--\r\n";
        return m;
    }
    m += "--Unique-Boundary\r\n";
    m += "Content-Type: multipart/parallel; boundary=Unique-Boundary-2\r\n\r\n";
    m += "--Unique-Boundary-2\r\n";
    m += "Content-Type: application/octet-stream;\r\n";
    m += " name=" + content.attachmentName + "\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "Content-Disposition: inline;\r\n";
    m += " filename=" + content.attachmentName + "\r\n\r\n";
    m += content.encodedAttachment + "\r\n";
    m += "--Unique-Boundary-2--\r\n--Unique-Boundary--\r\n";
    return m;
}

}
