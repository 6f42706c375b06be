#include "ui/qt/SoundPlayer.h"

#include "base/Path.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace kv::ui::qt {

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::isBusy() const
{
    return m_busy;
}

bool SoundPlayer::play(std::string_view path)
{
    if (m_busy)
        return false;
    const QString local = QString::fromStdString(base::localPath(path).string());
    if (!QFileInfo(local).isFile())
        return false;
    if (!m_effect) {
        m_effect = new QSoundEffect(this);
        // The sound is busy from the request until it has played or failed to load.
        connect(m_effect, &QSoundEffect::playingChanged, this, [this] {
            if (!m_effect->isPlaying() && m_effect->status() != QSoundEffect::Loading)
                m_busy = false;
        });
        connect(m_effect, &QSoundEffect::statusChanged, this, [this] {
            if (m_effect->status() == QSoundEffect::Error)
                m_busy = false;
        });
    }
    m_effect->stop();
    m_effect->setSource(QUrl::fromLocalFile(local));
    if (m_effect->status() == QSoundEffect::Error)
        return false;
    m_busy = true;
    m_effect->play();
    return true;
}

}
