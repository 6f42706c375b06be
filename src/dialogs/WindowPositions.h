#pragma once

// The window position table: positions and sizes (twips) that the script's
// move statements ("msgbox.move", "correct.move", ...) store for a window
// family. A window without a stored value is centred on the screen.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::dialogs {

struct WindowPosition {
    std::optional<int> left;
    std::optional<int> top;
    std::optional<int> width;
    std::optional<int> height;
};

class WindowPositions {
public:
    // Stores the values for `family` ("msgbox"); the family is compared in lower case.
    void set(std::string_view family, const WindowPosition& position);
    // The stored values, or an empty position.
    WindowPosition find(std::string_view family) const;
    void clear() { m_rows.clear(); }

private:
    struct Row {
        std::string family;
        WindowPosition position;
    };
    std::vector<Row> m_rows;
};

}
