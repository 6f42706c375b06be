#pragma once

// An element of an XML document as XmlTree reads it: its name, attributes,
// child elements and own text, with the line it starts on.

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

}
