#include "QtTestSupport.h"
#include "PdfText.h"
#include "TempFolder.h"

#include "base/File.h"
#include "ui/Platform.h"
#include "ui/PrintJob.h"
#include "ui/qt/PdfJobNames.h"
#include "ui/qt/QtPrintJob.h"

#include <QPrinter>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>
#include <memory>
#include <string>

using kv::ui::qt::PdfJobNames;

namespace {

// The dark runs (from top to bottom, their heights in pixels) down the middle
// column of the first page, rasterised in grey at `dpi`.
std::vector<int> darkRunsDownTheMiddle(const std::string& pdf, int dpi)
{
    const std::string stem = pdf + ".raster";
    const std::string command = "pdftoppm -gray -f 1 -l 1 -r " + std::to_string(dpi) + " '" + pdf + "' '" + stem + "'";
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(stem + "-1.pgm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    if (magic != "P5" || width <= 0 || height <= 0)
        return {};
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size()));
    std::vector<int> runs;
    int run = 0;
    for (int y = 0; y < height; ++y) {
        const bool dark = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + width / 2] < 160;
        if (dark)
            ++run;
        else if (run > 0)
            runs.push_back(std::exchange(run, 0));
    }
    if (run > 0)
        runs.push_back(run);
    return runs;
}

class PdfPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("KV_PRINTER", ("pdf:" + folder.folder() + "report.pdf").c_str(), 1);
    }
    void TearDown() override { ::unsetenv("KV_PRINTER"); }

    void printPages(const std::string& first, const std::string& second)
    {
        kv::ui::Platform& platform = qtBackend().platform();
        auto job = platform.startPrintJob("Score report");
        ASSERT_TRUE(job.ok()) << job.message();
        kv::ui::PrintJob& page = **job;
        EXPECT_GT(page.pageWidth(), 7 * 1440);  // a letter or A4 page less its margins
        EXPECT_LT(page.pageWidth(), 9 * 1440);
        EXPECT_GT(page.pageHeight(), 9 * 1440);
        kv::ui::Font font;
        font.name = "Arial";
        font.size = 12;
        page.setFont(font);
        page.setCurrentX(1440);
        page.setCurrentY(1440);
        page.print(first);
        page.line(1440, 2000, 6000, 2000, kv::ui::colors::Black);
        page.newPage();
        EXPECT_EQ(page.pageNumber(), 2);
        page.print(second);
        ASSERT_TRUE(page.endDoc().ok());
    }

    TempFolder folder;
};

}

TEST_F(PdfPrinting, EachJobIsANewPdfReadableAsText)
{
    kv::ui::Platform& platform = qtBackend().platform();
    EXPECT_FALSE(platform.defaultPrinterName().empty());  // a PDF target counts as a printer

    printPages("Score report for Jane Doe", "Second page: 85 points");
    printPages("Another student", "Passed");

    const std::string first = pdfText(folder.folder() + "report.pdf");
    EXPECT_NE(first.find("Score report for Jane Doe"), std::string::npos) << first;
    EXPECT_NE(first.find("Second page: 85 points"), std::string::npos) << first;
    EXPECT_EQ(std::count(first.begin(), first.end(), '\f'), 2) << "two pages";
    const std::string second = pdfText(folder.folder() + "report-2.pdf");
    EXPECT_NE(second.find("Another student"), std::string::npos) << second;
    EXPECT_EQ(first.find("Another student"), std::string::npos);
}

TEST_F(PdfPrinting, DrawWidthIsInPrinterDots)
{
    auto job = qtBackend().platform().startPrintJob("Rules");
    ASSERT_TRUE(job.ok()) << job.message();
    kv::ui::PrintJob& page = **job;
    const int across = page.pageWidth();
    page.setDrawWidth(15);
    page.line(0, 1440, across, 1440, kv::ui::colors::Black);
    page.setDrawWidth(1);
    page.line(0, 2880, across, 2880, kv::ui::colors::Black);
    page.setDrawWidth(4);
    page.box({ 0, 4320, across, 1440 }, kv::ui::colors::Black, false);
    ASSERT_TRUE(page.endDoc().ok());

    // The PDF printer has 1200 dots an inch: at 600 pixels an inch a dot is half a pixel.
    const std::vector<int> runs = darkRunsDownTheMiddle(folder.folder() + "report.pdf", 600);
    ASSERT_EQ(runs.size(), 4u) << "two rules and the box's top and bottom";
    EXPECT_GE(runs[0], 6);  // 15 dots: 7.5 pixels, where screen pixels would give 94
    EXPECT_LE(runs[0], 9);
    EXPECT_LE(runs[1], 2);  // one dot still shows
    for (int side : { runs[2], runs[3] }) {
        EXPECT_GE(side, 1);
        EXPECT_LE(side, 3);
    }
}

TEST_F(PdfPrinting, AbortedJobLeavesNoFile)
{
    auto job = qtBackend().platform().startPrintJob("Dropped");
    ASSERT_TRUE(job.ok()) << job.message();
    (*job)->print("never sent");
    (*job)->abort();
    EXPECT_FALSE(kv::base::fileExists(folder.folder() + "report.pdf"));
}

TEST(PdfJobNames, NumbersJobsBeforeTheExtension)
{
    struct Case { const char* path; int number; const char* name; };
    const Case cases[] = {
        { "/tmp/out.pdf", 1, "/tmp/out.pdf" },
        { "/tmp/out.pdf", 2, "/tmp/out-2.pdf" },
        { "/tmp/out.pdf", 3, "/tmp/out-3.pdf" },
        { "/tmp/my.reports/out", 2, "/tmp/my.reports/out-2" },
        { "/tmp/.hidden", 2, "/tmp/.hidden-2" },
        { "out.tar.pdf", 2, "out.tar-2.pdf" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PdfJobNames::numbered(c.path, c.number), c.name);

    EXPECT_EQ(PdfJobNames::pdfPathOf("pdf:/tmp/a.pdf"), "/tmp/a.pdf");
    EXPECT_FALSE(PdfJobNames::pdfPathOf("pdf:").has_value());
    EXPECT_FALSE(PdfJobNames::pdfPathOf("cups").has_value());
    EXPECT_FALSE(PdfJobNames::pdfPathOf("PDF-writer").has_value());
}

TEST(PdfJobNames, NeverReusesAnExistingFile)
{
    TempFolder folder;
    const std::string path = folder.folder() + "job.pdf";
    EXPECT_EQ(PdfJobNames::nextFree(path), path);
    ASSERT_TRUE(kv::base::writeFileAtomic(path, "old").ok());
    ASSERT_TRUE(kv::base::writeFileAtomic(folder.folder() + "job-2.pdf", "old").ok());
    EXPECT_EQ(PdfJobNames::nextFree(path), folder.folder() + "job-3.pdf");
}

namespace {

// Lets this process write files only up to `bytes` long (as a disk that fills
// up would), then puts the old limit back. A write past it fails (EFBIG)
// instead of raising SIGXFSZ.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) { nullptr };
};

std::unique_ptr<kv::ui::PrintJob> startPdfJob(const std::string& path)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(QString::fromStdString(path));
    auto job = kv::ui::qt::QtPrintJob::start(std::move(printer), "Score report", qtBackend().textMetrics(), path);
    EXPECT_TRUE(job.ok()) << job.message();
    if (!job.ok())
        return nullptr;
    kv::ui::Font font;
    font.name = "Arial";
    font.size = 12;
    (*job)->setFont(font);
    (*job)->print("Score report for Jane Doe");
    return std::move(*job);
}

}

// A PDF the student saves over a file of the same name replaces it whole, or
// not at all: when the disk takes only a part of it, the old file stays and
// the job says it failed and why, instead of reporting a cut-off file sent.
TEST(PdfSaving, APdfThatCannotBeWrittenWholeKeepsTheOldFileAndSaysWhy)
{
    qtBackend();
    TempFolder folder;
    const std::string path = folder.folder() + "Mailed Results.pdf";
    ASSERT_TRUE(kv::base::writeFileAtomic(path, "the printout of last week").ok());

    {
        auto job = startPdfJob(path);
        ASSERT_TRUE(job);
        kv::base::Status ended;
        {
            FileSizeLimit full(2000);
            ended = job->endDoc();
        }
        ASSERT_FALSE(ended.ok()) << "a cut-off PDF reported as saved";
        EXPECT_NE(ended.message().find(path), std::string::npos) << ended.message();
        EXPECT_EQ(kv::base::readFile(path).value(), "the printout of last week");
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string> { "Mailed Results.pdf" }) << "no part of a PDF left";

    // A job given up leaves the file of that name alone.
    if (auto dropped = startPdfJob(path)) {
        dropped->abort();
        EXPECT_EQ(kv::base::readFile(path).value(), "the printout of last week");
    }

    auto job = startPdfJob(path);
    ASSERT_TRUE(job);
    ASSERT_TRUE(job->endDoc().ok());
    EXPECT_NE(pdfText(path).find("Score report for Jane Doe"), std::string::npos);

    // A folder that is not there: the job says where it could not write.
    const std::string nowhere = folder.folder() + "missing/out.pdf";
    auto lost = kv::ui::qt::QtPrintJob::start(std::make_unique<QPrinter>(QPrinter::HighResolution), "Lost",
                                              qtBackend().textMetrics(), nowhere);
    const kv::base::Status refused = lost.ok() ? (*lost)->endDoc() : kv::base::Status(lost.error());
    ASSERT_FALSE(refused.ok());
    EXPECT_NE(refused.message().find(nowhere), std::string::npos) << refused.message();
}
