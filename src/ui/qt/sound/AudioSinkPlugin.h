#pragma once

// The sound output plugin: Qt Multimedia's audio sink behind the SoundOutput
// contract. Built as a module of its own and loaded by the sound player on
// the first sound, so that only a program that plays one loads it.

#include "ui/qt/SoundOutput.h"

#include <QObject>

namespace kv::ui::qt {

class AudioSinkPlugin : public QObject, public SoundOutputFactory {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID KV_SOUND_OUTPUT_IID)
    Q_INTERFACES(kv::ui::qt::SoundOutputFactory)

public:
    SoundOutput* create() override;
};

}
