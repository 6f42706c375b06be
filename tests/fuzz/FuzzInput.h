#pragma once

// Helpers shared by the fuzz targets: cutting one input into parts and a
// scratch folder that lives as long as the fuzzing process.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return { reinterpret_cast<const char*>(data), size };
}

// The parts of an input separated by NUL bytes (at most `count`; the last takes the rest).
inline std::vector<std::string_view> splitParts(std::string_view input, std::size_t count)
{
    std::vector<std::string_view> parts;
    while (parts.size() + 1 < count) {
        std::size_t at = input.find('\0');
        if (at == std::string_view::npos)
            break;
        parts.push_back(input.substr(0, at));
        input.remove_prefix(at + 1);
    }
    parts.push_back(input);
    parts.resize(count);
    return parts;
}

// Text for a report on standard error: printable characters as they are, others as \xNN.
inline std::string shown(std::string_view text)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

// A folder of its own under the temporary folder, made once per process and
// removed with everything in it when the process ends.
inline const std::string& scratchFolder()
{
    struct Scratch {
        std::string path;
        Scratch()
        {
            std::string pattern = (std::filesystem::temp_directory_path() / "kvfuzz-XXXXXX").string();
            char* made = ::mkdtemp(pattern.data());
            path = std::string(made ? made : pattern.c_str()) + "/";
        }
        ~Scratch()
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Scratch scratch;
    return scratch.path;
}

}
