#pragma once

// The argument part of a statement line: what follows the statement's key.

#include <cstddef>
#include <string>

namespace kv::script {

// The line after the key and one separating character ("rest"); empty when
// nothing follows.
std::string rest(const std::string& line, std::size_t keyLength);

// The line after the key, nothing skipped ("rest+0"); empty when nothing follows.
std::string restAll(const std::string& line, std::size_t keyLength);

}
