#pragma once

// The script's "initialize" blocks: the lines between "initialize" and
// "end initialize" that restyle the windows as each one loads. This file
// reads the blocks and the values of their keys; the windows' side (which
// control a key changes) lives with the windows. Every window reads the
// blocks afresh at its load and applies the lines it knows, in script order,
// so a later line overwrites an earlier one.

#include "script/TestScriptTable.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::script {

struct InterfaceColour {
    int red { 0 };
    int green { 0 };
    int blue { 0 };
    bool operator==(const InterfaceColour&) const = default;
};

// How a key's value is read from the rest of its line.
enum class ValueForm {
    Font,          // the rest of the line, unchanged
    Size,          // the number at the start of the rest, rounded
    Colour,        // three three-character fields red, green, blue
    Caption,       // the rest of the line, expanded by the window
    Text,          // the rest of the line, unchanged (button captions)
    Switch,        // the whole line equals the key ("test.printbutton off")
    SwitchPrefix,  // the line begins with the key ("test.questioncounter off")
};

// A key of a window: `id` is the window's own number for it.
struct InterfaceKey {
    std::string key;  // lower case
    ValueForm form;
    int id;
};

struct InterfaceValue {
    int id { 0 };
    ValueForm form { ValueForm::Switch };
    std::string text;  // Font, Caption, Text
    int size { 0 };    // Size
    InterfaceColour colour;
};

// The common keys every restyled window knows, with its own prefix and "app".
enum class CommonKey {
    Font, TextSize, TextColor, BackColor, TitleFont, TitleTextSize, TitleTextColor, TitleBackColor, Caption,
};

class InterfaceProperties {
public:
    // The largest text size a key sets; beyond it a size reads as this.
    static constexpr int kMaxSize = 2160;

    struct BlockLine {
        int position;  // in the test script table, from 1
        const std::string* text;
    };
    // Every line inside the script's blocks, in script order. A block
    // without its "end initialize" runs to the end of the script.
    static std::vector<BlockLine> blockLines(const TestScriptTable& table);
    static bool opensBlock(std::string_view line);
    static bool closesBlock(std::string_view line);

    // The first of `keys` that `line` matches, with its value.
    static std::optional<InterfaceValue> match(std::string_view line, std::span<const InterfaceKey> keys);

    // The value forms, reading the line after a key of `keyLength` characters.
    static std::string fontValue(std::string_view line, std::size_t keyLength);
    static int sizeValue(std::string_view line, std::size_t keyLength);
    static InterfaceColour colourValue(std::string_view line, std::size_t keyLength);

    // The common keys with `prefix` ("app", "msgbox"), ids as CommonKey;
    // "app" has no caption key.
    static std::vector<InterfaceKey> commonKeys(std::string_view prefix);
};

}
