#include "ui/qt/sound/AudioSinkPlugin.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QBuffer>
#include <QMediaDevices>

#include <memory>

namespace kv::ui::qt {

namespace {

QAudioFormat::SampleFormat sampleFormat(SoundSamples::Format format)
{
    switch (format) {
    case SoundSamples::Format::UInt8: return QAudioFormat::UInt8;
    case SoundSamples::Format::Int16: return QAudioFormat::Int16;
    case SoundSamples::Format::Int32: return QAudioFormat::Int32;
    case SoundSamples::Format::Float: return QAudioFormat::Float;
    }
    return QAudioFormat::Unknown;
}

class AudioSinkOutput : public SoundOutput {
public:
    ~AudioSinkOutput() override
    {
        if (m_sink)
            m_sink->stop();
    }

    bool isBusy() const override { return m_busy; }

    bool start(const SoundSamples& samples) override
    {
        const QAudioDevice device = QMediaDevices::defaultAudioOutput();
        if (device.isNull())
            return false;
        QAudioFormat format;
        format.setSampleRate(samples.sampleRate);
        format.setChannelCount(samples.channels);
        format.setSampleFormat(sampleFormat(samples.format));
        if (!device.isFormatSupported(format))
            return false;

        // The sink of the last sound goes before its samples. It is stopped first:
        // a sink destroyed while merely idle may still be fed from the device's
        // queue after its stream is gone.
        if (m_sink)
            m_sink->stop();
        m_sink.reset();
        m_buffer = std::make_unique<QBuffer>();
        m_buffer->setData(samples.data);
        m_buffer->open(QIODevice::ReadOnly);
        m_sink = std::make_unique<QAudioSink>(device, format);
        // Busy from the start until the samples have run out or the device gave up.
        QObject::connect(m_sink.get(), &QAudioSink::stateChanged, m_sink.get(), [this](QAudio::State state) {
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

private:
    // The sink reads the buffer: it is declared after it so it goes first.
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QAudioSink> m_sink;
    bool m_busy { false };
};

}

SoundOutput* AudioSinkPlugin::create()
{
    return new AudioSinkOutput;
}

}
