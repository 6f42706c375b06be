#include "ui/WaveSound.h"

#include <cstdint>

namespace kv::ui {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t le(std::string_view bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}

std::optional<WaveSound> WaveSound::decode(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        return std::nullopt;
    WaveSound sound;
    int bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::size_t size = le(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16)
                return std::nullopt;
            std::uint16_t format = le(bytes, body, 2);
            if (format == kFormatExtensible && size >= 26 && available >= 26)
                format = le(bytes, body + 24, 2);  // the sub-format's first two bytes name it
            sound.m_channels = static_cast<int>(le(bytes, body + 2, 2));
            sound.m_sampleRate = static_cast<int>(le(bytes, body + 4, 4));
            bits = static_cast<int>(le(bytes, body + 14, 2));
            if (format == kFormatPcm && bits == 8)
                sound.m_sample = Sample::UInt8;
            else if (format == kFormatPcm && bits == 16)
                sound.m_sample = Sample::Int16;
            else if (format == kFormatPcm && bits == 32)
                sound.m_sample = Sample::Int32;
            else if (format == kFormatFloat && bits == 32)
                sound.m_sample = Sample::Float;
            else
                return std::nullopt;
            if (sound.m_channels < 1 || sound.m_channels > 8 || sound.m_sampleRate < 1000
                || sound.m_sampleRate > 384000)
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                return std::nullopt;
            const std::size_t frame = static_cast<std::size_t>(bits / 8 * sound.m_channels);
            std::size_t length = size < available ? size : available;
            length -= length % frame;
            if (length == 0)
                return std::nullopt;
            sound.m_data.assign(bytes.substr(body, length));
            return sound;
        }
        if (size > available)
            break;
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

}
