#pragma once

// The text rules of the input requests: how a list, order or picture request
// is described in one message (parts split at commas, a comma inside a part
// written "&#044;"), and which typed answers a numeric request accepts.

#include <string>
#include <string_view>
#include <vector>

namespace kv::dialogs {

class InputRules {
public:
    // The parts of a request description: one final CR LF removed, then split
    // at every comma. The parts are returned as written (not decoded, not trimmed).
    static std::vector<std::string> splitDescription(std::string_view message);

    // A part as shown: every "&#044;" turned into a comma, then trimmed of spaces.
    static std::string partText(std::string_view part);

    // A numeric answer is accepted when its leading number (leading spaces
    // skipped) is not 0, or when it is exactly "0". The answer is kept as typed.
    static bool acceptsAsNumber(std::string_view answer);
};

}
