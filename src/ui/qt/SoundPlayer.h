#pragma once

// Wave files played asynchronously. While one sound plays a new one is
// skipped; a missing file, an unplayable one or a missing sound device plays
// nothing, silently. The file is read and decoded at once: no loading goes on
// in the background, so nothing of a sound outlives the player.

#include <QObject>

#include <memory>
#include <string_view>

class QAudioSink;
class QBuffer;

namespace kv::ui::qt {

class SoundPlayer : public QObject {
public:
    SoundPlayer();
    ~SoundPlayer() override;

    // True when the sound was started (false: skipped, missing, undecodable or no device).
    bool play(std::string_view path);
    bool isBusy() const;

private:
    // The sink reads the buffer: it is declared after it so it goes first.
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
    bool m_busy { false };
};

}
