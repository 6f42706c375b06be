#include "ui/qt/SoundPlayer.h"

#include "base/File.h"
#include "base/Path.h"
#include "ui/WaveSound.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <optional>

namespace kv::ui::qt {

namespace {

QAudioFormat::SampleFormat sampleFormat(WaveSound::Sample sample)
{
    switch (sample) {
    case WaveSound::Sample::UInt8: return QAudioFormat::UInt8;
    case WaveSound::Sample::Int16: return QAudioFormat::Int16;
    case WaveSound::Sample::Int32: return QAudioFormat::Int32;
    case WaveSound::Sample::Float: return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

}

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer()
{
    if (m_sink)
        m_sink->stop();
}

bool SoundPlayer::isBusy() const
{
    return m_busy;
}

bool SoundPlayer::play(std::string_view path)
{
    if (m_busy)
        return false;
    const std::string local = base::localPath(path).string();
    if (!base::fileExists(local))
        return false;
    auto bytes = base::readFile(local);
    if (!bytes.ok())
        return false;
    const std::optional<WaveSound> sound = WaveSound::decode(*bytes);
    if (!sound)
        return false;
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(sound->sampleRate());
    format.setChannelCount(sound->channels());
    format.setSampleFormat(sampleFormat(sound->sample()));
    if (!device.isFormatSupported(format))
        return false;

    // The sink of the last sound goes before its samples. It is stopped first:
    // a sink destroyed while merely idle may still be fed from the device's
    // queue after its stream is gone.
    if (m_sink)
        m_sink->stop();
    m_sink.reset();
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->setData(QByteArray(sound->data().data(), static_cast<qsizetype>(sound->data().size())));
    m_buffer->open(QIODevice::ReadOnly);
    m_sink = std::make_unique<QAudioSink>(device, format);
    // Busy from the start until the samples have run out or the device gave up.
    connect(m_sink.get(), &QAudioSink::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::IdleState || state == QAudio::StoppedState)
            m_busy = false;
    });
    m_busy = true;
    m_sink->start(m_buffer.get());
    if (m_sink->error() != QAudio::NoError) {
        m_sink->stop();
        m_busy = false;
        return false;
    }
    return true;
}

}
