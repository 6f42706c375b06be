#pragma once

// The XML escaping of script values and result reports.

#include <string>
#include <string_view>

namespace kv::script {

// "&", "<", ">" and CR LF become entities; when the text holds a character
// beyond plain ASCII (code above 127), every character with a code from 123
// to 255 becomes "&#" code ";". A plain text keeps its "{", "|", "}" and "~".
std::string escapeXml(std::string_view text);

}
