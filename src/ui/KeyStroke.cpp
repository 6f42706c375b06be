#include "ui/KeyStroke.h"

#include "ui/Events.h"

#include <string_view>

namespace kv::ui {

namespace {

// The punctuation keys: unshifted and shifted character, and the key's code.
struct PunctuationKey {
    char plain;
    char shifted;
    int keyCode;
};

constexpr PunctuationKey kPunctuationKeys[] = {
    { ';', ':', 0xBA },
    { '=', '+', 0xBB },
    { ',', '<', 0xBC },
    { '-', '_', 0xBD },
    { '.', '>', 0xBE },
    { '/', '?', 0xBF },
    { '`', '~', 0xC0 },
    { '[', '{', 0xDB },
    { '\\', '|', 0xDC },
    { ']', '}', 0xDD },
    { '\'', '"', 0xDE },
};

// The characters of Shift with the digit keys 0 to 9.
constexpr std::string_view kShiftedDigits = ")!@#$%^&*(";

}

KeyStroke keyStrokeOf(char character)
{
    const char c = character;
    if (c >= 'a' && c <= 'z')
        return { c - 32, 0 };
    if (c >= 'A' && c <= 'Z')
        return { c, kShiftMask };
    if (c >= '0' && c <= '9')
        return { c, 0 };
    switch (c) {
    case ' ':
        return { keys::Space, 0 };
    case '\r':
    case '\n':
        return { keys::Return, 0 };
    case '\t':
        return { keys::Tab, 0 };
    case '\b':
        return { keys::Back, 0 };
    case 27:
        return { keys::Escape, 0 };
    default:
        break;
    }
    if (const auto digit = kShiftedDigits.find(c); digit != std::string_view::npos)
        return { static_cast<int>('0' + digit), kShiftMask };
    for (const PunctuationKey& key : kPunctuationKeys) {
        if (c == key.plain)
            return { key.keyCode, 0 };
        if (c == key.shifted)
            return { key.keyCode, kShiftMask };
    }
    return {};
}

}
