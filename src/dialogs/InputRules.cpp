#include "dialogs/InputRules.h"

#include "base/Vb.h"

namespace kv::dialogs {

std::vector<std::string> InputRules::splitDescription(std::string_view message)
{
    if (message.ends_with("\r\n"))
        message.remove_suffix(2);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = message.find(',', start);
        if (comma == std::string_view::npos) {
            parts.emplace_back(message.substr(start));
            return parts;
        }
        parts.emplace_back(message.substr(start, comma - start));
        start = comma + 1;
    }
}

std::string InputRules::partText(std::string_view part)
{
    return base::trimSpaces(base::replaceAll(part, "&#044;", ","));
}

bool InputRules::acceptsAsNumber(std::string_view answer)
{
    return answer == "0" || base::valueOf(answer) != 0;
}

}
