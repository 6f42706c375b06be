#include "QtTestSupport.h"
#include "PdfText.h"
#include "TempFolder.h"

#include "ui/Platform.h"
#include "ui/PrintJob.h"
#include "ui/qt/PdfOffer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

using kv::ui::qt::PdfOffer;

namespace {

// Answers the offer once it shows: saves to `path`, or cancels when empty.
void answerTheOffer(const QString& path)
{
    auto* timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, path, ticks] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        if (path.isEmpty() || ++*ticks > 250) {  // cancel, or give up after 5 s
            timer->stop();
            timer->deleteLater();
            dialog->reject();
            return;
        }
        // As the student does: go to the folder, type the name, save.
        if (dialog->selectedFiles().value(0) != path) {
            const QFileInfo target(path);
            dialog->setDirectory(target.absolutePath());
            if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                name->setText(target.fileName());
            return;
        }
        timer->stop();
        timer->deleteLater();
        QMetaObject::invokeMethod(dialog, "accept");
    });
    timer->start(20);
}

}

// The offer as the student sees it (the picture is kept beside the test
// binary, pdf-offer.png): a save dialog titled for the missing printer,
// suggesting the document's title as a PDF in the documents folder.
TEST(PdfOffer, DialogSuggestsTheTitleAsAPdf)
{
    (void)qtBackend();
    TempFolder home;
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.path().c_str(), 1);
    auto dialog = PdfOffer::makeDialog("Science Sampler");
    ::setenv("HOME", oldHome.c_str(), 1);
    EXPECT_EQ(dialog->windowTitle().toStdString(), PdfOffer::kCaption);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->defaultSuffix().toStdString(), "pdf");
    dialog->resize(720, 420);
    dialog->show();
    QApplication::processEvents();
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_EQ(dialog->selectedFiles().front().toStdString(), home.path() + "/Science Sampler.pdf");
    bool labelled = false;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        labelled = labelled || label->text().contains("There is no printer");
    EXPECT_TRUE(labelled);
    EXPECT_TRUE(dialog->grab().save(QStringLiteral(KV_BINARY_DIR "/tests/ui/qt/pdf-offer.png")));
    dialog->hide();
}

// On a screen of 1280 x 800 pixels at scale factor 2, 640 x 400 for the
// windows, the offer is no larger than the screen: its file type row and its
// Cancel button stay on it (pdf-offer-small-screen.png beside the test binary).
TEST(PdfOffer, DialogFitsASmallScreen)
{
    if (QApplication::instance())
        GTEST_SKIP() << "the screen is set before the application starts: run this test in a process of its own";
    TempFolder folder;
    const std::string config = folder.folder() + "screen.json";
    std::FILE* file = std::fopen(config.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("{ \"screens\": [ { \"name\": \"small\", \"x\": 0, \"y\": 0, \"width\": 1280, \"height\": 800,"
               " \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1 } ] }\n",
               file);
    std::fclose(file);
    ::setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).c_str(), 1);
    ::setenv("QT_SCALE_FACTOR", "2", 1);
    (void)qtBackend();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(screen.size(), QSize(640, 400));

    TempFolder home;
    const std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    ::setenv("HOME", home.path().c_str(), 1);
    auto dialog = PdfOffer::makeDialog("Science Sampler");
    ::setenv("HOME", oldHome.c_str(), 1);
    dialog->show();
    QApplication::processEvents();
    EXPECT_LE(dialog->frameGeometry().width(), screen.width());
    EXPECT_LE(dialog->frameGeometry().height(), screen.height());
    EXPECT_TRUE(screen.contains(dialog->frameGeometry())) << dialog->frameGeometry().x() << "," << dialog->frameGeometry().y();
    auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(types && buttons);
    QPushButton* cancel = buttons->button(QDialogButtonBox::Cancel);
    ASSERT_NE(cancel, nullptr);
    for (QWidget* widget : { static_cast<QWidget*>(types), static_cast<QWidget*>(cancel) }) {
        const QRect shown(widget->mapTo(dialog.get(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(widget->isVisible() && dialog->rect().contains(shown))
            << widget->objectName().toStdString() << " at y " << shown.y() << " to " << shown.bottom() << " of "
            << dialog->height();
    }
    EXPECT_TRUE(dialog->grab().save(QStringLiteral(KV_BINARY_DIR "/tests/ui/qt/pdf-offer-small-screen.png")));
    dialog->hide();
}

TEST(PdfOffer, SuggestedNames)
{
    const std::pair<const char*, const char*> cases[] = {
        { "Science Sampler", "Science Sampler.pdf" },
        { "Term 1/2 \\ Quiz", "Term 1_2 _ Quiz.pdf" },
        { "Caf\xE9", "Caf\xC3\xA9.pdf" },  // Windows-1252 in, UTF-8 out
        { "", "Printout.pdf" },
        { "..", "Printout.pdf" },
    };
    for (auto [title, name] : cases)
        EXPECT_EQ(PdfOffer::suggestedName(title).toStdString(), name) << title;
}

// On a machine without a printer, a print is offered as a PDF: saved where
// the student says, or not at all when the student cancels.
TEST(PdfOffer, NoPrinterOffersAPdf)
{
    kv::ui::Platform& platform = qtBackend().platform();
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a printer";
    ::unsetenv("KV_PRINTER");
    EXPECT_EQ(platform.defaultPrinterName(), "PDF");  // so the programs do not refuse to print

    TempFolder folder;
    const std::string path = folder.folder() + "saved.pdf";
    answerTheOffer(QString::fromStdString(path));
    auto job = platform.startPrintJob("Score report");
    ASSERT_TRUE(job.ok()) << job.message();
    kv::ui::Font font;
    font.name = "Arial";
    font.size = 12;
    (*job)->setFont(font);
    (*job)->print("Saved instead of printed");
    ASSERT_TRUE((*job)->endDoc().ok());
    EXPECT_NE(pdfText(path).find("Saved instead of printed"), std::string::npos) << pdfText(path) << " in " << path;

    answerTheOffer(QString());
    auto cancelled = platform.startPrintJob("Score report");
    ASSERT_FALSE(cancelled.ok());
    EXPECT_EQ(cancelled.message(), "The printout was not saved.");
}
