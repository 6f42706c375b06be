#pragma once

// A file opened once for reading, read at any offset: for passes that read
// many records of one file without opening it again for each.

#include "base/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kv::base {

class FileReader {
public:
    FileReader() = default;
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // `path` as test content writes it.
    Status open(std::string_view path);
    bool isOpen() const { return m_fd >= 0; }
    // Bytes [offset, offset + into.size()) into `into`; an error when the file is shorter.
    Status read(std::uint64_t offset, std::string& into) const;
    // Bytes from `offset` on, straight into `into`.
    Status read(std::uint64_t offset, std::span<char> into) const;
    // Bytes from `offset` on, spread over `pieces` in order, in one read
    // where the system allows (records read ahead, each into its own buffer).
    Status read(std::uint64_t offset, std::span<const std::span<char>> pieces) const;

private:
    std::string m_path;
    int m_fd { -1 };
};

}
