#pragma once

// How the feedback and explanation windows present a text: whether it needs
// the scrolling box, and whether it is shown as an HTML document (it holds
// "[link]" or "http://") with its web and file addresses made into links.

#include <string>
#include <string_view>

namespace kv::ui {
struct Font;
class TextMetrics;
}

namespace kv::dialogs {

class InformationText {
public:
    // The text holds "[link]" or "http://", in any case.
    static bool showsAsHtml(std::string_view text);

    // The document for the HTML label: every address beginning "http://" or
    // "file:///" (any case) up to the next space, line break or the end becomes
    // <a href="address">address</a>; the text is wrapped in <html><body>,
    // line breaks become <br>, and quotes written inside tags become double quotes.
    static std::string htmlDocument(std::string_view text);

    // The number of lines `text` takes in a multi-line box `boxWidth` twips wide,
    // words wrapped as the box wraps them.
    static int wrappedLineCount(std::string_view text, const ui::Font& font, const ui::TextMetrics& metrics,
                                int boxWidth);

    // The text's lines times the height of "Wg" exceed the box height.
    static bool needsScrolling(std::string_view text, const ui::Font& font, const ui::TextMetrics& metrics,
                               int boxWidth, int boxHeight);
};

}
