#include "script/StatementLine.h"

namespace kv::script {

std::string rest(std::string_view line, std::size_t keyLength)
{
    return line.size() > keyLength + 1 ? std::string(line.substr(keyLength + 1)) : std::string();
}

std::string restAll(std::string_view line, std::size_t keyLength)
{
    return line.size() > keyLength ? std::string(line.substr(keyLength)) : std::string();
}

}
