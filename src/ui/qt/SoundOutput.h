#pragma once

// The contract between the sound player and the sound output, which lives in
// a plugin of its own (ui/qt/sound) so that no program links the audio
// libraries or loads them before a sound is played. The player decodes the
// wave file itself and hands the output its samples in Qt's own types.

#include <QByteArray>
#include <QtPlugin>

namespace kv::ui::qt {

// The samples of one decoded wave file: interleaved frames as they stood in the file.
struct SoundSamples {
    enum class Format { UInt8, Int16, Int32, Float };
    QByteArray data;
    int sampleRate { 0 };
    int channels { 0 };
    Format format { Format::Int16 };
};

class SoundOutput {
public:
    // Destroying the output stops its sound.
    virtual ~SoundOutput() = default;
    // Starts the samples on the default device, replacing the last sound;
    // false when there is no device or it cannot play them.
    virtual bool start(const SoundSamples& samples) = 0;
    // True from a successful start until the samples have run out or the device gave up.
    virtual bool isBusy() const = 0;
};

class SoundOutputFactory {
public:
    virtual ~SoundOutputFactory() = default;
    virtual SoundOutput* create() = 0;
};

}

#define KV_SOUND_OUTPUT_IID "kv.ui.qt.SoundOutputFactory/1"
Q_DECLARE_INTERFACE(kv::ui::qt::SoundOutputFactory, KV_SOUND_OUTPUT_IID)
