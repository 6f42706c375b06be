#pragma once

// The headless backend's reading of a page: enough of a document for drive
// tests and automation, without a browser engine. It finds the title, the
// body's outer HTML and the first form with its elements (input, select,
// textarea, button: name, type, value, checked), and builds the address a
// submission of that form goes to.

#include "ui/WebBrowser.h"

#include <string>
#include <string_view>

namespace kv::ui::headless {

class PageModel {
public:
    static PageDocument parse(std::string_view html);
    // The address a submission of the first form navigates to: its action
    // (the page itself when it has none) taken beside `pageAddress`, with the
    // form's entries as a query for a "get" form.
    static std::string submissionAddress(const PageDocument& document, const std::string& pageAddress);
};

}
