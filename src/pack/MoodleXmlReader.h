#pragma once

// Reads a question bank exported as Moodle XML: categories, multiple choice
// (one or several answers, fractions as partial credit), true/false, short
// answer, numerical, general and per-answer feedback, and the pictures
// embedded in the question text (base64 <file> elements), which become
// files of the bank. Question kinds the suite cannot hold (essay, matching,
// cloze, drag and drop, calculated...) become notes.
//
// A function from bytes to a bank, so it can be given any input.

#include "base/Result.h"
#include "pack/ImportedBank.h"

#include <string_view>

namespace kv::pack {

class MoodleXmlReader {
public:
    // The bank, or an error naming the line ("line 7: ...").
    static base::Result<ImportedBank> read(std::string_view bytes);
};

}
