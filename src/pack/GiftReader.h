#pragma once

// Reads a question bank in the GIFT text format: categories ($CATEGORY),
// titles (::name::), multiple choice with one or several correct answers and
// percentage weights, true/false, short answer, numerical, missing-word
// questions and feedback (#, and #### for the whole question). Matching,
// essay and description items cannot be held and become notes.
//
// A function from bytes to a bank: no files are touched, so the reader can
// be given any input.

#include "base/Result.h"
#include "pack/ImportedBank.h"

#include <string_view>

namespace kv::pack {

class GiftReader {
public:
    // The bank, or an error naming the line ("line 12: ...").
    static base::Result<ImportedBank> read(std::string_view bytes);
};

}
