#include "script/StatementLine.h"

namespace kv::script {

std::string rest(const std::string& line, std::size_t keyLength)
{
    return line.size() > keyLength + 1 ? line.substr(keyLength + 1) : std::string();
}

std::string restAll(const std::string& line, std::size_t keyLength)
{
    return line.size() > keyLength ? line.substr(keyLength) : std::string();
}

}
