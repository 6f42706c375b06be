#pragma once

// The test's own settings that the record layouts have no room for, kept in
// a small text file beside Test.dat, one "Name=Value" a line. A missing file
// or line is the default.

#include <string>
#include <string_view>

namespace kv::data {

inline constexpr const char* kTestOptionsFileName = "TestOptions.ini";

struct TestOptions {
    // An interrupted session may be continued (an exam may forbid it).
    bool allowResume { true };

    static TestOptions parse(std::string_view text);
    // The file's text; empty when every setting is its default (no file is needed).
    std::string toText() const;
};

}
