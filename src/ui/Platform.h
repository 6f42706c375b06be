#pragma once

// The services of the desktop the programs use besides windows: sounds, the
// shell, starting programs, the printer, the volume serial number, the screen.

#include "base/Result.h"
#include "ui/Geometry.h"
#include "ui/PrintJob.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace kv::ui {

class Platform {
public:
    virtual ~Platform() = default;

    // Plays a wave file asynchronously. While a sound still plays the new one
    // is skipped; a missing file or device is silently ignored.
    virtual void playSound(const std::string& path) = 0;
    // The same for a file already looked up on this file system (as
    // base::localPath gives it), so that it is not looked up again; `shown`
    // is that path as system text, as playSound takes it. An empty `local`:
    // the caller knows there is no such file (a missing file asked for).
    // Without an override of its own a platform plays `shown` through playSound.
    virtual void playLocalSound(const std::filesystem::path& local, const std::string& shown)
    {
        (void)local;
        playSound(shown);
    }
    // Opens a document, program or web address with its associated program.
    virtual base::Status shellOpen(const std::string& document, const std::string& workingFolder) = 0;
    // Starts a command line (split with Windows quoting rules, no shell) and returns at once.
    virtual base::Status startProgram(const std::string& commandLine, const std::string& workingFolder) = 0;
    // Starts a command line and waits for it to end, processing no window events; gives its exit status.
    virtual base::Result<int> runAndWait(const std::string& commandLine, const std::string& workingFolder) = 0;
    // Starts a command line and waits for it to end, calling `whileWaiting`
    // again and again meanwhile (the caller keeps its windows and timers going
    // there); gives its exit status.
    virtual base::Result<int> runAndKeepServing(const std::string& commandLine, const std::string& workingFolder,
                                                const std::function<void()>& whileWaiting) = 0;
    // The default printer's driver name; empty when there is none.
    virtual std::string defaultPrinterName() = 0;
    // Starts a document on the default printer; fails when there is none, with
    // the code kPrintCancelled when the user turned the printout down (for
    // example by cancelling the offer to save it as a file).
    virtual base::Result<std::unique_ptr<PrintJob>> startPrintJob(const std::string& title) = 0;
    static constexpr int kPrintCancelled = 32755;
    // The serial number of the volume holding `path` (signed 32 bits).
    virtual base::Result<std::int32_t> volumeSerialNumber(const std::string& path) = 0;
    // The screen size in twips.
    virtual Size screenSize() const = 0;
    // The part of the screen that windows may take (without the desktop's
    // panels), in twips.
    virtual Size availableScreenSize() const { return screenSize(); }
};

}
