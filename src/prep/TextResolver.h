#pragma once

// Turns a stored question text into the text the student sees ("\\file:" and
// "\\blank:" values); given by the caller, who knows the test folder.

#include <functional>
#include <string>
#include <string_view>

namespace kv::prep {

using TextResolver = std::function<std::string(std::string_view storedText)>;

}
