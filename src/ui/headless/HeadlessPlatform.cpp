#include "ui/headless/HeadlessPlatform.h"

#include "base/Path.h"
#include "ui/ProcessRunner.h"
#include "ui/VbError.h"
#include "ui/headless/HeadlessPrintJob.h"

namespace kv::ui::headless {

HeadlessPlatform::HeadlessPlatform(const TextMetrics& metrics) : m_metrics(&metrics) { }

void HeadlessPlatform::playSound(const std::string& path)
{
    playLocalSound(base::localPath(path), path);
}

void HeadlessPlatform::playLocalSound(const std::filesystem::path& local, const std::string& shown)
{
    m_requested.push_back(shown);
    std::error_code ec;
    if (local.empty() || !std::filesystem::is_regular_file(local, ec))
        return;
    if (m_playing)
        return;
    m_played.push_back(shown);
    m_playing = !m_soundsEndAtOnce;
}

base::Status HeadlessPlatform::shellOpen(const std::string& document, const std::string&)
{
    m_shellOpened.push_back(document);
    if (!m_shellOpens)
        return base::Status::failure("No program opens " + document);
    return {};
}

base::Status HeadlessPlatform::startProgram(const std::string& commandLine, const std::string& workingFolder)
{
    m_started.push_back(commandLine);
    if (m_recordOnly)
        return {};
    return ProcessRunner::start(commandLine, workingFolder);
}

base::Result<int> HeadlessPlatform::runAndWait(const std::string& commandLine, const std::string& workingFolder)
{
    m_started.push_back(commandLine);
    if (m_recordOnly)
        return 0;
    return ProcessRunner::runAndWait(commandLine, workingFolder);
}

base::Result<int> HeadlessPlatform::runAndKeepServing(const std::string& commandLine, const std::string& workingFolder,
                                                      const std::function<void()>& whileWaiting)
{
    m_started.push_back(commandLine);
    if (m_recordOnly)
        return 0;
    return ProcessRunner::runAndWait(commandLine, workingFolder, whileWaiting);
}

base::Result<std::unique_ptr<PrintJob>> HeadlessPlatform::startPrintJob(const std::string& title)
{
    if (m_printerName.empty())
        return base::Result<std::unique_ptr<PrintJob>>::failure("No printer is installed", 482);
    if (m_printRefusal)
        return base::Result<std::unique_ptr<PrintJob>>(*m_printRefusal);
    m_documents.push_back(PrintedDocument { title, {}, false });
    std::unique_ptr<PrintJob> job = std::make_unique<HeadlessPrintJob>(*this, m_documents.size() - 1, *m_metrics);
    return job;
}

base::Result<std::int32_t> HeadlessPlatform::volumeSerialNumber(const std::string& path)
{
    return ProcessRunner::volumeSerialNumber(path);
}

}
