#pragma once

// Whole-file and record access on paths as test content writes them (see Path.h).
//
// Every operation that replaces a file writes a temporary file in the same
// folder, flushes it to disk and renames it over the old one, so a crash leaves
// either the old or the new file, never a part of one.

#include "base/Result.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace kv::base {

bool fileExists(std::string_view path);
bool folderExists(std::string_view path);
Result<std::uint64_t> fileSize(std::string_view path);

Result<std::string> readFile(std::string_view path);
// Bytes [offset, offset + size) of a file; an error when the file is shorter.
Result<std::string> readFileRange(std::string_view path, std::uint64_t offset, std::size_t size);
// Bytes [offset, offset + size) of a file through one open, handed to `take`
// in order in pieces of `piece` bytes (the last may be shorter), so a large
// file is never held whole. Stops at the first error, the file's or `take`'s;
// an error when the file is shorter.
Status readFilePieces(std::string_view path, std::uint64_t offset, std::uint64_t size, std::size_t piece,
                      const std::function<Status(std::string_view)>& take);

Status writeFileAtomic(std::string_view path, std::string_view bytes);
// The same with the new content given as pieces written one after the other,
// so a large file need not be put together in memory first.
Status writeFileAtomic(std::string_view path, std::span<const std::string_view> pieces);
// Whether a file name is one that writeFileAtomic gives its temporary file
// ("NAME.tmp-" and hexadecimal digits): what a crash in the middle leaves behind.
bool isTemporaryName(std::string_view name);
// A file replaced atomically by content written in pieces, as writeFileAtomic
// does: begin() makes the temporary file, append() adds to it, commit()
// flushes it and renames it over the target. A writer dropped without a
// commit leaves the target as it was and no temporary file behind.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(std::string_view path);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    Status begin();
    Status append(std::string_view bytes);
    // Appends the pieces in one write, straight from where they are, and
    // sets the disk writing them at once, so that commit() waits only for
    // what was appended last. For a large file written in batches.
    Status appendBatch(std::span<const std::string_view> pieces);
    Status commit();

private:
    Status flush();
    Status failed(int error);

    std::string m_path;
    std::string m_target;     // local paths
    std::string m_temporary;
    int m_fd { -1 };
    std::uint64_t m_written { 0 };
    std::string m_gathered;  // small pieces are written a megabyte at a time
};

// Writes `bytes` at `offset` in place (the file is created when missing and
// grows as needed). Used for single fixed-size records.
Status writeFileRange(std::string_view path, std::uint64_t offset, std::string_view bytes);
// Writes `bytes` over the whole file in place, without waiting for the disk
// (the file is created when missing). Not atomic: a process that dies in the
// middle leaves a part of each. Only for files whose readers check them whole
// and that are kept in more than one copy (the session journal's two slots).
Status overwriteFile(std::string_view path, std::string_view bytes);
// Replaces `to` with a copy of `from` (atomically).
Status copyFile(std::string_view from, std::string_view to);
// Replaces `to` (atomically) with the content `from` has now, which keeps its
// own name: a second name for the same file where the file system links files
// (no bytes copied), else a copy. Only for a `from` that is then replaced
// whole, never written in place, or the two would change together.
Status keepFileAs(std::string_view from, std::string_view to);
// Renames `from` to `to`, replacing `to` atomically.
Status renameFile(std::string_view from, std::string_view to);
// Deletes a file; an error when it does not exist or cannot be deleted.
Status removeFile(std::string_view path);
// Creates an empty file when none exists, as opening a file for random access does.
Status createIfMissing(std::string_view path);
Status createFolder(std::string_view path);

// Fault injection for tests of crash safety: after `count` more changes to the
// file system (writes, renames, deletes, folder creation, each temporary-file
// step counted), every further change fails as if the process had died there:
// nothing more is changed, so a temporary file written already stays behind.
// -1 switches it off.
void failFileChangesAfter(int count);
// A change of the file system made outside the functions above (a write
// under a record lock, a folder moved into place) calls this first: it counts
// the step for the fault injection and fails when the change must not be made.
Status beginFileChange(std::string_view path);

}
