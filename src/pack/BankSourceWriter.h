#pragma once

// Writes an imported question bank as a test source (YAML) that
// `kvpack build` compiles: a header named after the bank, then every
// question with its source name as a comment above it.

#include "pack/ImportedBank.h"

#include <string>

namespace kv::pack {

class BankSourceWriter {
public:
    // The source text. A character that Windows-1252 cannot hold becomes "?"
    // and adds a note to `bank` naming the question.
    static std::string write(ImportedBank& bank, const std::string& testName);
};

}
