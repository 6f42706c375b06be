#pragma once

// Paths as test content writes them, mapped to the Linux file system.
//
// A path from a test or a command line may separate folders with "\" or "/".
// It is absolute when it contains ":\" (a drive; the drive letter maps to "/")
// or starts with "/". Below an existing folder, names are matched without
// regard to case, so "Test.dat", "test.dat" and "TEST.DAT" name one file; a new
// file gets the name as written. Paths are Windows-1252 text inside the
// system and UTF-8 on disk.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv::base {

bool isAbsolutePath(std::string_view path);
// True when `name`, taken relative to a folder, names something inside that
// folder: not absolute and without a ".." component that climbs out.
bool staysInsideFolder(std::string_view name);

// `folder` followed by `name`, with one separator between them; `name` alone when absolute.
std::string joinPath(std::string_view folder, std::string_view name);

// The folder part of a path, with its trailing separator ("a\b\c.dat" -> "a\b\").
std::string folderOf(std::string_view path);
// The last component of a path ("a\b\c.dat" -> "c.dat").
std::string fileNameOf(std::string_view path);
// Ensures a trailing "\" or "/" (keeps the path's own separator style).
std::string withTrailingSeparator(std::string_view folder);

// The names between the separators of a path, empty ones left out ("a\\b//c" -> a, b, c).
std::vector<std::string> pathComponents(std::string_view path);

// The file system path that `path` names: separators mapped, the drive
// dropped, each component matched without regard to case where the exact
// name does not exist, and encoded as UTF-8.
std::filesystem::path localPath(std::string_view path);

// A local file system path as system text (Windows-1252).
std::string systemText(const std::filesystem::path& path);

}
