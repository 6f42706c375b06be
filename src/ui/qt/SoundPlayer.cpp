#include "ui/qt/SoundPlayer.h"

#include "base/File.h"
#include "base/Path.h"
#include "ui/WaveSound.h"
#include "ui/qt/QtPluginFactory.h"
#include "ui/qt/SoundOutput.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace kv::ui::qt {

namespace {

constexpr const char* kPluginFile = "kv_sound_output.so";

SoundSamples::Format sampleFormat(WaveSound::Sample sample)
{
    switch (sample) {
    case WaveSound::Sample::UInt8: return SoundSamples::Format::UInt8;
    case WaveSound::Sample::Int16: return SoundSamples::Format::Int16;
    case WaveSound::Sample::Int32: return SoundSamples::Format::Int32;
    case WaveSound::Sample::Float: return SoundSamples::Format::Float;
    }
    return SoundSamples::Format::Int16;
}

// The plugin's factory, loaded once for the program; null when no plugin loads.
SoundOutputFactory* outputFactory()
{
    static SoundOutputFactory* factory = loadPluginFactory<SoundOutputFactory>(kPluginFile);
    return factory;
}

}

SoundPlayer::SoundPlayer() = default;

SoundPlayer::~SoundPlayer() = default;

bool SoundPlayer::isBusy() const
{
    return m_output && m_output->isBusy();
}

bool SoundPlayer::play(std::string_view path)
{
    if (isBusy())
        return false;
    return playLocal(base::localPath(path));
}

bool SoundPlayer::playLocal(const std::filesystem::path& local)
{
    if (isBusy() || local.empty())
        return false;
    // `local` is resolved already: look at it as it stands, not as a name to resolve again.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(local, ec))
        return false;
    auto bytes = base::readFile(local.string());
    if (!bytes.ok())
        return false;
    const std::optional<WaveSound> sound = WaveSound::decode(*bytes);
    if (!sound)
        return false;
    if (!m_output) {
        SoundOutputFactory* factory = outputFactory();
        if (!factory)
            return false;
        m_output.reset(factory->create());
    }
    SoundSamples samples;
    samples.data = QByteArray(sound->data().data(), static_cast<qsizetype>(sound->data().size()));
    samples.sampleRate = sound->sampleRate();
    samples.channels = sound->channels();
    samples.format = sampleFormat(sound->sample());
    return m_output->start(samples);
}

}
