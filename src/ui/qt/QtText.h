#pragma once

// Texts between the runtime (Windows-1252, "&" marking access keys, CR LF
// line ends) and Qt widgets (UTF-8 QString, "&" making shortcuts).

#include "ui/Font.h"

#include <QString>

#include <string>
#include <string_view>

namespace kv::ui::qt {

QString qtText(std::string_view text);
// Text drawn or measured in `font`: Windows-1252, or the Symbol font's own
// encoding when the font is "Symbol" (its codes become the Unicode characters they stand for).
QString fontText(const Font& font, std::string_view text);
std::string systemText(const QString& text);
// A caption shown without access-key marks and without Qt's own shortcuts:
// "&Print" -> "Print", "A && B" -> "A && B" (Qt shows "A & B").
QString qtCaption(std::string_view caption);
// Line ends as a multi-line editor shows them (CR LF and CR -> LF), and back (LF -> CR LF).
QString qtMultiLine(std::string_view text);
std::string systemMultiLine(const QString& text);

}
