#include "prep/SelectionRules.h"

#include "base/Vb.h"
#include "data/TestHeader.h"

#include <array>

namespace kv::prep {

namespace {

struct FilterRow {
    std::string_view prefix;  // letter case counts
    std::string_view matchLine;
};

constexpr std::array<FilterRow, 9> kWeightFilters { {
    { "Easy Q", "match weight range 1-3" },
    { "Medium Q", "match weight range 4-6" },
    { "Hard Q", "match weight range 7-9" },
    { "Easy/Med", "match weight range 1-6" },
    { "Medium/H", "match weight range 4-9" },
    { "Balance Medium1", "match weight range 2-8" },
    { "Balance Medium2", "match weight range 3-7" },
    { "Balanced Easy", "match weight range 1-7" },
    { "Balanced Hard", "match weight range 3-9" },
} };

}

std::optional<std::string> SelectionRules::matchLine(std::string_view filter)
{
    if (filter.empty() || base::equalsNoCase(filter, data::kAnyCategoryFilter))
        return std::string();
    if (filter.starts_with("Questions from"))
        return "match category >" + base::mid(filter, 16) + "<";
    for (const FilterRow& row : kWeightFilters) {
        if (filter.starts_with(row.prefix))
            return std::string(row.matchLine);
    }
    if (filter.starts_with("Only weight"))
        return "match weight " + base::mid(filter, 13, 1);
    return std::nullopt;
}

std::optional<std::string> SelectionRules::rulesText(std::string_view filter, std::string_view count)
{
    std::optional<std::string> match = matchLine(filter);
    if (!match)
        return std::nullopt;
    return "RULE 10\r\n" + *match + "\r\nuse " + std::string(count) + "\r\n";
}

}
