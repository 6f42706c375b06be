#pragma once

// The argument part of a statement line: what follows the statement's key.

#include <cstddef>
#include <string>
#include <string_view>

namespace kv::script {

// The line after the key and one separating character ("rest"); empty when
// nothing follows.
std::string rest(std::string_view line, std::size_t keyLength);

// The line after the key, nothing skipped ("rest+0"); empty when nothing follows.
std::string restAll(std::string_view line, std::size_t keyLength);

}
