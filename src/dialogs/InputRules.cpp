#include "dialogs/InputRules.h"

#include "base/Vb.h"

namespace kv::dialogs {

std::vector<std::string> InputRules::splitDescription(std::string_view message)
{
    if (message.ends_with("\r\n"))
        message.remove_suffix(2);
    return base::split(message, ',');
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
