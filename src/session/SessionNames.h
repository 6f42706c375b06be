#pragma once

// Session values of the script's names that need more than one field: the
// chosen option button, the elapsed time, the question answered last, the
// category score, the date parts of "$_util." and the machine's identifier,
// and the student's password.

#include "script/ScriptNames.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv::session {

class Session;

class SessionNames {
public:
    using Expand = std::function<std::string(std::string_view)>;

    // The value of `key` when it is one of the names served here.
    static std::optional<std::string> value(Session& session, script::NameKey key, std::string_view argument,
                                            const Expand& expand);

    // Over the session's questions of exactly `category`: a correct answer
    // adds its point value, a partly correct one its point value times the
    // share of its credit level; the sum cut to the whole number below.
    static long long categoryScore(Session& session, std::string_view category);

    // A question's identifier as the script names it: the number of six
    // digits that the stored identifier, without spaces around it, gives.
    static std::string questionId(std::string_view storedId);

    // s = the sum of the codes of `text`; for each character c of the
    // serial number in decimal, s + code(c); all joined.
    static std::string hardwareId(std::string_view text, std::int32_t volumeSerial);
};

}
