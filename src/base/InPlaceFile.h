#pragma once

// A file kept open while a session runs and written whole in place, again
// and again, without waiting for the disk: the path is resolved once and each
// write is one positioned write (the file is cut short only when the new
// content is shorter). Not atomic, as overwriteFile: a process that dies in
// the middle leaves a part of each, so only for files whose readers check
// them whole and that are kept in more than one copy (the session journal's
// two slots). Each write counts as one change for the fault injection of File.h.

#include "base/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kv::base {

class InPlaceFile {
public:
    InPlaceFile() = default;
    // `path` as test content writes it (see Path.h); nothing is opened yet.
    explicit InPlaceFile(std::string_view path);
    ~InPlaceFile();
    InPlaceFile(const InPlaceFile&) = delete;
    InPlaceFile& operator=(const InPlaceFile&) = delete;
    InPlaceFile(InPlaceFile&& other) noexcept;
    InPlaceFile& operator=(InPlaceFile&& other) noexcept;

    // Makes the file hold exactly `bytes` (created when missing, and again
    // when it was deleted since the last write; a file renamed away while it
    // is open would take the writes, so renaming waits for close()).
    Status overwrite(std::string_view bytes);
    // Writes `bytes` at `offset` of the file written last (a step added at
    // its end), without cutting it short. An error, and nothing written, when
    // the file is not open or was deleted since: the caller then writes it whole.
    Status writeAt(std::uint64_t offset, std::string_view bytes);
    void close();

private:
    Status writeAll(std::uint64_t offset, std::string_view bytes);
    Status open();
    bool stillNamed() const;

    std::string m_path;
    std::string m_local;
    int m_fd { -1 };
    std::uint64_t m_size { 0 };  // the file's length after the last write
};

}
