#pragma once

// The stored test script "SCR_": its character encoding and its integrity tag.
//
// Each character is stored as "x", its code in decimal with leading zeros to
// four digits, and "x": "abc" is stored as "x0097xx0098xx0099x". The decoded
// text carries the tag "<v7_kvs_integrity_tag>" + TestName +
// "</v7_kvs_integrity_tag>", which ties the script to its test.

#include "base/Result.h"

#include <string>
#include <string_view>

namespace kv::data {

inline constexpr const char* kScriptFileName = "SCR_";
inline constexpr const char* kIntegrityPassed = "// kvs v7 integrity passed";

class ScriptFile {
public:
    static std::string encode(std::string_view text);
    // Never fails: the text is split at every "x"; the last three characters of
    // each piece are read as a number (leading digits only); a number from 1 to
    // 255 adds the character of that code, anything else adds nothing.
    static std::string decode(std::string_view stored);

    static std::string integrityTag(std::string_view testName);
    // What a compiler stores for `script`: the tag of `testName` on a line of
    // its own, then the script, encoded.
    static std::string encodeTagged(std::string_view script, std::string_view testName);

    // Replaces every complete tag of `testName` by "// kvs v7 integrity passed"
    // and a line end. Fails when the text holds no complete tag of this test:
    // a script of another test, or one that only spells out the passed marker,
    // is not accepted.
    static base::Result<std::string> checkIntegrity(std::string_view decoded, std::string_view testName);

    // The first position (from 0) where `stored` leaves the encoding a writer
    // produces ("x", four digits of a code from 1 to 255, "x", repeated, line
    // breaks allowed between them); npos when it is all well formed.
    static std::size_t firstMalformedByte(std::string_view stored);
};

}
