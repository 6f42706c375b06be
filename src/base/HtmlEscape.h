#pragma once

// Plain text placed in an HTML page as text: its markup characters shown as
// they are rather than read as markup.

#include <string>
#include <string_view>

namespace kv::base {

// `text` with "&", "<" and ">" written as the entities "&amp;", "&lt;" and
// "&gt;". Quotes stay: the callers place the text between tags, never in an
// attribute. Every other byte, Windows-1252 letters included, stays as it is.
std::string htmlEscape(std::string_view text);

}
