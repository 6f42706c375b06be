#pragma once

// File names of print jobs sent to PDF files (KV_PRINTER=pdf:PATH): the first
// job goes to PATH, later ones to PATH with "-2", "-3", ... before the
// extension. A name already taken is never overwritten: each job gets the
// first name of the sequence that does not exist yet.

#include <optional>
#include <string>
#include <string_view>

namespace kv::ui::qt {

class PdfJobNames {
public:
    // The PATH of a KV_PRINTER value "pdf:PATH"; nothing for any other value.
    static std::optional<std::string> pdfPathOf(std::string_view setting);
    // The PATH of the process's KV_PRINTER, when it names PDF output.
    static std::optional<std::string> fromEnvironment();
    // The name of job `number` (from 1).
    static std::string numbered(std::string_view path, int number);
    // The first name of the sequence no file has.
    static std::string nextFree(std::string_view path);
};

}
