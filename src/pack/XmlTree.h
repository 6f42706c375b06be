#pragma once

// A small XML reader for the question banks kvpack imports: elements with
// their attributes and text, comments, CDATA sections, character and the
// five predefined entity references. A document type declaration is
// skipped; entities it would declare are not expanded (an unknown entity
// is an error), so no input can make the reader expand text without bound.

#include "base/Result.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kv::pack {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<XmlElement>> children;
    std::string text;  // the element's own character data, in document order
    int line { 0 };

    // The value of an attribute, or `fallback`.
    std::string attribute(std::string_view key, std::string_view fallback = {}) const;
    // The first child element named `child`, or null.
    const XmlElement* child(std::string_view child) const;
    // Every child element named `child`.
    std::vector<const XmlElement*> childrenNamed(std::string_view child) const;
    // The text of the child `child`'s own "text" element (Moodle's
    // <name><text>...</text></name>), or of `child` itself; "" when absent.
    std::string textOf(std::string_view child) const;
};

class XmlTree {
public:
    // The root element, or an error naming the line ("line 7: ...").
    // The document must be UTF-8 (any other declared encoding is refused).
    static base::Result<std::unique_ptr<XmlElement>> parse(std::string_view text);
};

}
