#pragma once

// The package's window property file (id + "_cfg.txt"): one setting a line.
// A line starting with "'" is a comment; a line without a dot is ignored.
// Otherwise the line is cut at its first two dots: "A.Name value" sets the
// window's property Name, "A.control.Name value" that control's property
// (the third part keeps any further dots). The first part is not examined.
// Settings that name no control or property, or whose value does not
// convert, are skipped line by line.

#include <optional>
#include <string>
#include <string_view>

namespace kv::ui {
class Form;
}

namespace kv::launcher {

struct PropertySetting {
    std::string control;  // empty: the window itself
    std::string property;
    std::string value;
};

class PropertyFile {
public:
    // The setting a line holds; none for a comment or a line without a dot.
    static std::optional<PropertySetting> parseLine(std::string_view line);
    // Applies every line of `text` to `form`; gives how many settings took.
    static int apply(ui::Form& form, std::string_view text);
    static bool applySetting(ui::Form& form, const PropertySetting& setting);
};

}
