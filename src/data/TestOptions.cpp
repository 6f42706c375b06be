#include "data/TestOptions.h"

#include "base/Vb.h"

namespace kv::data {

TestOptions TestOptions::parse(std::string_view text)
{
    TestOptions options;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        std::size_t equals = line.find('=');
        if (equals == std::string_view::npos)
            continue;
        std::string name = base::trimSpaces(line.substr(0, equals));
        std::string value = base::lowerCase(base::trimSpaces(line.substr(equals + 1)));
        if (base::equalsNoCase(name, "AllowResume"))
            options.allowResume = !(value == "0" || value == "false" || value == "no" || value == "off");
    }
    return options;
}

std::string TestOptions::toText() const
{
    return allowResume ? std::string() : std::string("AllowResume=0\r\n");
}

}
