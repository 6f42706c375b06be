#pragma once

// The samples of a wave file (RIFF "WAVE"), ready for a sound device: integer
// PCM of 8, 16 or 32 bits or 32-bit floats, any rate and channel count. Files
// the programs cannot play (compressed, 24-bit, damaged headers) decode to nothing.

#include <optional>
#include <string>
#include <string_view>

namespace kv::ui {

class WaveSound {
public:
    enum class Sample { UInt8, Int16, Int32, Float };

    static std::optional<WaveSound> decode(std::string_view bytes);

    int sampleRate() const { return m_sampleRate; }
    int channels() const { return m_channels; }
    Sample sample() const { return m_sample; }
    // Whole frames only: a data chunk cut short keeps the frames it holds.
    const std::string& data() const { return m_data; }

private:
    int m_sampleRate { 0 };
    int m_channels { 0 };
    Sample m_sample { Sample::Int16 };
    std::string m_data;
};

}
