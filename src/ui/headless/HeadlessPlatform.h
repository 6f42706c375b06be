#pragma once

// The platform services of the headless backend. Sounds, shell opens and
// print jobs are recorded for tests to read; programs are really started
// (through ProcessRunner) unless `setRecordOnly` says otherwise. The screen
// is 1024 x 768 pixels unless set. Printing goes to recorded pages of
// 12240 x 15840 twips (Letter), each page a display list.

#include "ui/DisplayList.h"
#include "ui/Platform.h"

#include <optional>
#include <string>
#include <vector>

namespace kv::ui {
class TextMetrics;
}

namespace kv::ui::headless {

struct PrintedDocument {
    std::string title;
    std::vector<DisplayList> pages;
    bool ended { false };
};

class HeadlessPlatform : public Platform {
public:
    explicit HeadlessPlatform(const TextMetrics& metrics);

    void playSound(const std::string& path) override;
    void playLocalSound(const std::filesystem::path& local, const std::string& shown) override;
    base::Status shellOpen(const std::string& document, const std::string& workingFolder) override;
    base::Status startProgram(const std::string& commandLine, const std::string& workingFolder) override;
    base::Result<int> runAndWait(const std::string& commandLine, const std::string& workingFolder) override;
    base::Result<int> runAndKeepServing(const std::string& commandLine, const std::string& workingFolder,
                                        const std::function<void()>& whileWaiting) override;
    std::string defaultPrinterName() override { return m_printerName; }
    base::Result<std::unique_ptr<PrintJob>> startPrintJob(const std::string& title) override;
    base::Result<std::int32_t> volumeSerialNumber(const std::string& path) override;
    Size screenSize() const override { return m_screen; }

    // Sounds that played: the paths of files that existed when asked. A sound
    // asked for while another still "plays" is skipped; a played sound lasts
    // until `finishSound` (or for ever when sounds never finish).
    const std::vector<std::string>& playedSounds() const { return m_played; }
    // Every request, also skipped and missing ones.
    const std::vector<std::string>& requestedSounds() const { return m_requested; }
    // Sounds end at once by default (each new sound plays); with false they
    // keep playing until finishSound().
    void setSoundsEndAtOnce(bool on) { m_soundsEndAtOnce = on; }
    void finishSound() { m_playing = false; }

    const std::vector<std::string>& shellOpened() const { return m_shellOpened; }
    // With false, shell opens are recorded and fail, as on a desktop with no program for them.
    void setShellOpens(bool on) { m_shellOpens = on; }
    const std::vector<std::string>& startedPrograms() const { return m_started; }
    void setRecordOnly(bool on) { m_recordOnly = on; }

    const std::vector<PrintedDocument>& printedDocuments() const { return m_documents; }
    void setPrinterName(std::string name) { m_printerName = std::move(name); }  // empty: no printer
    // Documents started from now on are refused with this error (none: they start).
    void setPrintRefusal(std::optional<base::Error> refusal) { m_printRefusal = std::move(refusal); }
    void setScreenSize(Size twips) { m_screen = twips; }

private:
    friend class HeadlessPrintJob;
    const TextMetrics* m_metrics;
    std::vector<std::string> m_played;
    std::vector<std::string> m_requested;
    bool m_soundsEndAtOnce { true };
    bool m_playing { false };
    std::vector<std::string> m_shellOpened;
    bool m_shellOpens { true };
    std::vector<std::string> m_started;
    bool m_recordOnly { false };
    std::vector<PrintedDocument> m_documents;
    std::string m_printerName { "headless" };
    std::optional<base::Error> m_printRefusal;
    Size m_screen { 1024 * 15, 768 * 15 };
};

}
