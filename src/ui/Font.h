#pragma once

// A font as forms and surfaces name it: face name as written by the test
// ("Tahoma", "MS Sans Serif"), size in points. Backends map the face name.

#include <string>

namespace kv::ui {

struct Font {
    std::string name { "MS Sans Serif" };
    double size { 8.25 };
    bool bold { false };
    bool italic { false };
    bool underline { false };
    bool strikethrough { false };

    bool operator==(const Font&) const = default;
};

}
