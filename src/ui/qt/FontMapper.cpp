#include "ui/qt/FontMapper.h"

#include "base/Cp1252.h"
#include "base/Vb.h"

#include <cmath>

namespace kv::ui::qt {

namespace {

struct Substitution {
    const char* windowsFace;
    const char* installedFace;
    bool bold;
};

constexpr Substitution kSubstitutions[] = {
    { "Arial", "Liberation Sans", false },
    { "Tahoma", "Liberation Sans", false },
    { "MS Sans Serif", "Liberation Sans", false },
    { "Microsoft Sans Serif", "Liberation Sans", false },
    { "Arial Narrow", "Liberation Sans Narrow", false },
    { "Times New Roman", "Liberation Serif", false },
    { "Times", "Liberation Serif", false },
    { "Courier New", "Liberation Mono", false },
    { "Verdana", "DejaVu Sans", false },
    { "Arial Black", "DejaVu Sans", true },
    // Symbol-font text is shown as the Unicode characters it stands for (see fontText).
    { "Symbol", "DejaVu Sans", false },
};

}

FontMapper::Face FontMapper::faceFor(std::string_view name)
{
    const std::string trimmed = base::trimSpaces(name);
    for (const Substitution& s : kSubstitutions) {
        if (base::equalsNoCase(trimmed, s.windowsFace))
            return { QString::fromLatin1(s.installedFace), s.bold };
    }
    if (trimmed.empty())
        return { QStringLiteral("Liberation Sans"), false };
    return { QString::fromStdString(base::cp1252ToUtf8(trimmed)), false };
}

int FontMapper::pixelSize(double points)
{
    const double pixels = std::round(points * 96.0 / 72.0);
    return pixels < 1 ? 1 : static_cast<int>(pixels);
}

QFont FontMapper::qtFont(const Font& font)
{
    const Face face = faceFor(font.name);
    QFont q(face.family);
    q.setPixelSize(pixelSize(font.size));
    q.setBold(font.bold || face.bold);
    q.setItalic(font.italic);
    q.setUnderline(font.underline);
    q.setStrikeOut(font.strikethrough);
    q.setStyleStrategy(QFont::PreferAntialias);
    // Exact metrics: the layouts measure text and place it themselves.
    q.setHintingPreference(QFont::PreferNoHinting);
    return q;
}

void FontMapper::installSubstitutions()
{
    for (const Substitution& s : kSubstitutions)
        QFont::insertSubstitution(QString::fromLatin1(s.windowsFace), QString::fromLatin1(s.installedFace));
}

}
