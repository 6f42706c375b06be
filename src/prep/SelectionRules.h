#pragma once

// The rules text a test without its own rules is prepared by: one rule made
// from the test's SelectionFilter and the question count.

#include <optional>
#include <string>
#include <string_view>

namespace kv::prep {

class SelectionRules {
public:
    // The match line for a filter: empty for any category or weight, nullopt
    // when the filter begins with nothing known (then no rules text is made).
    static std::optional<std::string> matchLine(std::string_view filter);
    // "RULE 10", the match line and "use " with the count, each ended by CR LF;
    // nullopt for an unknown filter.
    static std::optional<std::string> rulesText(std::string_view filter, std::string_view count);
};

}
