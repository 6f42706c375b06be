#include "data/SessionLog.h"

#include "base/File.h"
#include "base/Path.h"

#include <filesystem>

namespace kv::data {

namespace {

std::string fileNameFor(std::string_view loginName)
{
    std::string name;
    name.reserve(loginName.size() + 4);
    for (char c : loginName) {
        auto code = static_cast<unsigned char>(c);
        bool unusable = code < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
        name += unusable ? '_' : c;
    }
    return name + ".log";
}

}

SessionLog::SessionLog(std::string_view folder, std::string_view loginName)
    : m_path(base::withTrailingSeparator(folder) + fileNameFor(loginName))
{
}

base::Status SessionLog::write(std::span<const AnswerState> states, const RetryPrompt& prompt) const
{
    std::string records;
    records.reserve(states.size() * AnswerState::kSize);
    for (const AnswerState& state : states)
        records += state.toBytes();
    return retried(prompt, kLogWriteRetry, [&]() -> base::Status {
        std::string bytes = records;
        if (base::fileExists(m_path)) {
            base::Result<std::string> old = base::readFile(m_path);
            if (!old)
                return old.status();
            if (old->size() > bytes.size())
                bytes.append(*old, bytes.size());  // records of an earlier, longer session stay
        }
        return base::writeFileAtomic(m_path, bytes);
    });
}

base::Result<std::vector<AnswerState>> SessionLog::read() const
{
    base::Result<std::string> bytes = base::readFile(m_path);
    if (!bytes)
        return bytes.error();
    std::vector<AnswerState> states;
    std::string_view all(*bytes);
    for (std::size_t at = 0; at + AnswerState::kSize <= all.size(); at += AnswerState::kSize) {
        base::Result<AnswerState> state = AnswerState::fromBytes(all.substr(at, AnswerState::kSize));
        if (!state)
            return state.error();
        states.push_back(std::move(*state));
    }
    return states;
}

}
