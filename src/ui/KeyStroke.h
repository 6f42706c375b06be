#pragma once

// The key a character is typed with on the standard US keyboard: its key code
// (as KeyDown and KeyUp see it) and whether Shift is held. Characters that no
// key of that keyboard gives (accented letters, the Windows-1252 signs above
// 127) come as characters alone, with key code 0, as typed through a compose
// key or an input method.

namespace kv::ui {

struct KeyStroke {
    int keyCode { 0 };
    int shift { 0 };

    friend bool operator==(const KeyStroke&, const KeyStroke&) = default;
};

KeyStroke keyStrokeOf(char character);

}
