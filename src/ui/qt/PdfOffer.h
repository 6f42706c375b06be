#pragma once

// What a print does on a machine without a printer: it offers to save the
// printout as a PDF file. A save dialog (Qt's own, so it looks the same on
// every desktop and works without a desktop portal) suggests the
// document's title as the file name in the user's documents folder.

#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QFileDialog;
class QWidget;

namespace kv::ui::qt {

class PdfOffer {
public:
    static constexpr const char* kCaption = "No Printer Found - Save as PDF";

    // The dialog for the document titled `title` (Windows-1252), not yet shown.
    static std::unique_ptr<QFileDialog> makeDialog(std::string_view title, QWidget* parent = nullptr);
    // Shows the dialog modally; the chosen path (UTF-8), nothing when cancelled.
    static std::optional<std::string> ask(std::string_view title);
    // "TITLE.pdf" with the characters a file name cannot hold replaced; "Printout.pdf" for no title.
    static QString suggestedName(std::string_view title);
};

}
