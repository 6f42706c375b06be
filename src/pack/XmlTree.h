#pragma once

// A small XML reader for the question banks kvpack imports: elements with
// their attributes and text, comments, CDATA sections, character and the
// five predefined entity references. A document type declaration is
// skipped; entities it would declare are not expanded (an unknown entity
// is an error), so no input can make the reader expand text without bound.

#include "base/Result.h"
#include "pack/XmlElement.h"

#include <memory>
#include <string_view>

namespace kv::pack {

class XmlTree {
public:
    // The root element, or an error naming the line ("line 7: ...").
    // The document must be UTF-8 (any other declared encoding is refused).
    static base::Result<std::unique_ptr<XmlElement>> parse(std::string_view text);
};

}
