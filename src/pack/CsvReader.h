#pragma once

// Reads a question bank kept in a spreadsheet and saved as CSV (UTF-8,
// comma- or semicolon-separated, fields in double quotes may hold the
// separator, quotes doubled and line breaks). The first row names the
// columns, in any order and any case:
//
//   question       the question text (required)
//   correct        required: the correct choices by number or letter
//                  ("2", "1;3", "A C"), or for a typed question the accepted
//                  answers separated by "|" (the first is the one shown)
//   choice1..choice8   the choices; none filled makes a typed question
//   type           choice, single or typed (default: single with one correct
//                  choice, choice with several, typed without choices)
//   category, id, weight (0-9), partial_credit (0-6), explanation
//
// Other columns are listed as notes. A function from bytes to a bank.

#include "base/Result.h"
#include "pack/ImportedBank.h"

#include <string_view>

namespace kv::pack {

class CsvReader {
public:
    // The bank, or an error naming the line and column.
    static base::Result<ImportedBank> read(std::string_view bytes);
};

}
