#pragma once

// Wave files played asynchronously. While one sound plays a new one is
// skipped; a missing file or a missing sound device plays nothing, silently.

#include <QObject>
#include <QString>

#include <memory>
#include <string_view>

class QSoundEffect;

namespace kv::ui::qt {

class SoundPlayer : public QObject {
public:
    SoundPlayer();
    ~SoundPlayer() override;

    // True when the sound was started (false: skipped, missing or undecodable).
    bool play(std::string_view path);
    bool isBusy() const;

private:
    QSoundEffect* m_effect { nullptr };  // created on first use; owned by this QObject
    bool m_busy { false };
};

}
