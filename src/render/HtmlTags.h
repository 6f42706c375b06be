#pragma once

// The tag names the HTML label knows, their kinds, which of them collect
// children in the tree and which closing tags end a level of it.

#include <cstdint>
#include <span>
#include <string_view>

namespace kv::render {

struct HtmlTagRow {
    std::string_view name;  // upper-case, closing tags with their "/"
    std::int32_t kind;
};

// Every known tag name with its kind, in kind order.
std::span<const HtmlTagRow> HtmlTagTable();

// The kind of an upper-case tag name; unknown names are kind 1.
std::int32_t HtmlKindOfTag(std::string_view upperName);

// Opening tags whose elements collect the following elements as children.
bool IsHtmlContainer(std::int32_t kind);

// Closing tags that end the innermost open level, whatever its kind.
bool HtmlKindClosesLevel(std::int32_t kind);

}
