#include "ui/qt/PdfOffer.h"

#include "base/Cp1252.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWindow>

namespace kv::ui::qt {

QString PdfOffer::suggestedName(std::string_view title)
{
    QString name = QString::fromStdString(base::cp1252ToUtf8(title)).trimmed();
    for (QChar& c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("Printout");
    return name + QStringLiteral(".pdf");
}

std::unique_ptr<QFileDialog> PdfOffer::makeDialog(std::string_view title, QWidget* parent)
{
    auto dialog = std::make_unique<QFileDialog>(parent, QString::fromLatin1(kCaption));
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(QStringLiteral("PDF files (*.pdf)"));
    dialog->setDefaultSuffix(QStringLiteral("pdf"));
    dialog->setLabelText(QFileDialog::Accept, QStringLiteral("&Save PDF"));
    dialog->setLabelText(QFileDialog::FileName, QStringLiteral("There is no printer. Save the printout as:"));
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    dialog->setDirectory(folder);
    dialog->selectFile(suggestedName(title));
    // Never larger than the screen's room for windows, as every window of the
    // programs: at a large scale factor the dialog's own size is taller than a
    // small screen, and its bottom rows (the file type, Cancel) would lie off it.
    // The folder view is what gives way.
    const QScreen* screen = parent && parent->screen() ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        // The window frame counts too, as far as the window system tells it before the dialog shows.
        (void)dialog->winId();
        const QMargins frame = dialog->windowHandle() ? dialog->windowHandle()->frameMargins() : QMargins();
        const QSize room = screen->availableGeometry().size().shrunkBy(frame);
        dialog->setMaximumSize(room);
        dialog->resize(dialog->sizeHint().boundedTo(room));
    }
    return dialog;
}

std::optional<std::string> PdfOffer::ask(std::string_view title)
{
    auto dialog = makeDialog(title, QApplication::activeWindow());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return std::nullopt;
    return dialog->selectedFiles().front().toStdString();
}

}
