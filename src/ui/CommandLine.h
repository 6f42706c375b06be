#pragma once

// Splitting a command line into program and arguments with the Windows rules
// (as the C runtime of that platform parses argv):
// - blanks (space, tab) separate arguments outside double quotes;
// - a double quote starts or ends a quoted part; "" inside a quoted part is a literal quote;
// - 2n backslashes before a quote give n backslashes and the quote acts;
//   2n+1 backslashes before a quote give n backslashes and a literal quote;
//   backslashes not before a quote are literal;
// - the first word (the program) is simpler: it runs to the next blank, or,
//   when it starts with a quote, to the next quote; backslashes are literal.

#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

std::vector<std::string> splitCommandLine(std::string_view commandLine);
// The reverse for one argument: quotes it when needed so that splitting gives it back.
std::string quoteArgument(std::string_view argument);

}
