#include "ui/qt/QtText.h"

#include "base/Cp1252.h"
#include "base/SymbolFont.h"
#include "base/Vb.h"
#include "ui/Control.h"

namespace kv::ui::qt {

QString qtText(std::string_view text)
{
    return QString::fromStdString(base::cp1252ToUtf8(text));
}

QString fontText(const Font& font, std::string_view text)
{
    if (base::equalsNoCase(base::trimSpaces(font.name), "Symbol"))
        return QString::fromStdString(base::symbolFontToUtf8(text));
    return qtText(text);
}

std::string systemText(const QString& text)
{
    return base::utf8ToCp1252(text.toStdString());
}

QString qtCaption(std::string_view caption)
{
    QString shown = qtText(Control::captionWithoutMarks(caption));
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return shown;
}

QString qtMultiLine(std::string_view text)
{
    std::string lf = base::replaceAll(text, "\r\n", "\n");
    lf = base::replaceAll(lf, "\r", "\n");
    return qtText(lf);
}

std::string systemMultiLine(const QString& text)
{
    return base::replaceAll(systemText(text), "\n", "\r\n");
}

}
