#include "ui/qt/PdfOffer.h"

#include "base/Cp1252.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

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
