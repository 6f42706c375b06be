#include "script/ScriptXml.h"

#include "base/Vb.h"

namespace kv::script {

std::string escapeXml(std::string_view text)
{
    std::string out = base::replaceAll(text, "&", "&amp;");
    out = base::replaceAll(out, "<", "&lt;");
    out = base::replaceAll(out, ">", "&gt;");
    out = base::replaceAll(out, "\r\n", "&#xA;");
    bool high = false;
    for (char c : out)
        if (static_cast<unsigned char>(c) > 127)
            high = true;
    if (!high)
        return out;
    std::string escaped;
    for (char c : out) {
        const unsigned code = static_cast<unsigned char>(c);
        if (code >= 123)
            escaped += "&#" + std::to_string(code) + ";";
        else
            escaped += c;
    }
    return escaped;
}

}
