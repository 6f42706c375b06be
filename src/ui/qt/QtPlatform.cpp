#include "ui/qt/QtPlatform.h"

#include "base/Cp1252.h"
#include "base/Path.h"
#include "ui/ProcessRunner.h"
#include "ui/qt/PdfJobNames.h"
#include "ui/qt/PdfOffer.h"
#include "ui/qt/QtPrintJob.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QUrl>

namespace kv::ui::qt {

namespace {

constexpr const char* kPdfPrinterName = "PDF";

bool looksLikeAddress(std::string_view text)
{
    const std::size_t colon = text.find("://");
    if (colon != std::string_view::npos && colon > 1)
        return true;
    return text.starts_with("mailto:") || text.starts_with("www.");
}

}

QtPlatform::QtPlatform(const TextMetrics& metrics) : m_metrics(metrics) { }

void QtPlatform::playSound(const std::string& path)
{
    m_sounds.play(path);
}

void QtPlatform::playLocalSound(const std::filesystem::path& local, const std::string&)
{
    m_sounds.playLocal(local);
}

base::Status QtPlatform::shellOpen(const std::string& document, const std::string& workingFolder)
{
    QUrl url;
    if (looksLikeAddress(document)) {
        url = QUrl::fromUserInput(QString::fromStdString(base::cp1252ToUtf8(document)));
    } else {
        const std::string full = base::isAbsolutePath(document) ? document : base::joinPath(workingFolder, document);
        const QString local = QString::fromStdString(base::localPath(full).string());
        if (!QFileInfo::exists(local))
            return base::Status::failure("File not found: " + document, 53);
        url = QUrl::fromLocalFile(local);
    }
    if (!url.isValid() || !QDesktopServices::openUrl(url))
        return base::Status::failure("No program opens " + document);
    return {};
}

base::Status QtPlatform::startProgram(const std::string& commandLine, const std::string& workingFolder)
{
    return ProcessRunner::start(commandLine, workingFolder);
}

base::Result<int> QtPlatform::runAndWait(const std::string& commandLine, const std::string& workingFolder)
{
    return ProcessRunner::runAndWait(commandLine, workingFolder);
}

base::Result<int> QtPlatform::runAndKeepServing(const std::string& commandLine, const std::string& workingFolder,
                                                const std::function<void()>& whileWaiting)
{
    return ProcessRunner::runAndWait(commandLine, workingFolder, whileWaiting);
}

std::string QtPlatform::defaultPrinterName()
{
    if (PdfJobNames::fromEnvironment())
        return kPdfPrinterName;
    std::string name = base::utf8ToCp1252(QPrinterInfo::defaultPrinterName().toStdString());
    // Without a printer a print still goes ahead: the user saves it as a PDF.
    return name.empty() ? std::string(kPdfPrinterName) : name;
}

base::Result<std::unique_ptr<PrintJob>> QtPlatform::startPrintJob(const std::string& title)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    std::string pdfPath;
    if (const auto path = PdfJobNames::fromEnvironment()) {
        pdfPath = base::localPath(PdfJobNames::nextFree(*path)).string();
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pdfPath));
    } else {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) {
            // The printer choice's last step: the offer to save a PDF.
            std::optional<std::string> chosen = PdfOffer::ask(title);
            if (!chosen)
                return base::Result<std::unique_ptr<PrintJob>>::failure("The printout was not saved.", kPrintCancelled);
            pdfPath = *chosen;
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(QString::fromStdString(pdfPath));
        } else {
            printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        }
    }
    return QtPrintJob::start(std::move(printer), title, m_metrics, pdfPath);
}

base::Result<std::int32_t> QtPlatform::volumeSerialNumber(const std::string& path)
{
    return ProcessRunner::volumeSerialNumber(path);
}

Size QtPlatform::screenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return { 1024 * kTwipsPerPixel, 768 * kTwipsPerPixel };
    const QSize size = screen->size();
    return { size.width() * kTwipsPerPixel, size.height() * kTwipsPerPixel };
}

}

namespace kv::ui::qt {

Size QtPlatform::availableScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return screenSize();
    const QSize size = screen->availableGeometry().size();
    return { size.width() * kTwipsPerPixel, size.height() * kTwipsPerPixel };
}

}
