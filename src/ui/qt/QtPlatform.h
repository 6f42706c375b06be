#pragma once

// The desktop services under Qt: sounds through an audio sink, the shell
// through QDesktopServices, programs started without a shell, the printer
// choice (KV_PRINTER=pdf:PATH, else the CUPS default printer, else the offer
// to save a PDF: PdfOffer), the screen's size.

#include "ui/Platform.h"
#include "ui/qt/SoundPlayer.h"

namespace kv::ui {
class TextMetrics;
}

namespace kv::ui::qt {

class QtPlatform : public Platform {
public:
    explicit QtPlatform(const TextMetrics& metrics);

    void playSound(const std::string& path) override;
    void playLocalSound(const std::filesystem::path& local, const std::string& shown) override;
    base::Status shellOpen(const std::string& document, const std::string& workingFolder) override;
    base::Status startProgram(const std::string& commandLine, const std::string& workingFolder) override;
    base::Result<int> runAndWait(const std::string& commandLine, const std::string& workingFolder) override;
    base::Result<int> runAndKeepServing(const std::string& commandLine, const std::string& workingFolder,
                                        const std::function<void()>& whileWaiting) override;
    std::string defaultPrinterName() override;
    base::Result<std::unique_ptr<PrintJob>> startPrintJob(const std::string& title) override;
    base::Result<std::int32_t> volumeSerialNumber(const std::string& path) override;
    Size screenSize() const override;
    Size availableScreenSize() const override;

    SoundPlayer& sounds() { return m_sounds; }

private:
    const TextMetrics& m_metrics;
    SoundPlayer m_sounds;
};

}
