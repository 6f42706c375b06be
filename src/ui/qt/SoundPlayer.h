#pragma once

// Wave files played asynchronously. While one sound plays a new one is
// skipped; a missing file, an unplayable one or a missing sound device plays
// nothing, silently. The file is read and decoded at once: no loading goes on
// in the background, so nothing of a sound outlives the player. The device
// is driven by the sound output plugin (SoundOutput.h), loaded on the first
// sound; without it no sound is heard, as without a device.

#include <QObject>

#include <filesystem>
#include <memory>
#include <string_view>

namespace kv::ui::qt {

class SoundOutput;

class SoundPlayer : public QObject {
public:
    SoundPlayer();
    ~SoundPlayer() override;

    // True when the sound was started (false: skipped, missing, undecodable or no device).
    bool play(std::string_view path);
    // The same for a file already looked up on this file system (base::localPath).
    bool playLocal(const std::filesystem::path& local);
    bool isBusy() const;

private:
    std::unique_ptr<SoundOutput> m_output;
};

}
