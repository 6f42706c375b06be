#pragma once

// The package's catalogue beside the launcher: "lpcfg.dat" (230-byte
// records; record 1 holds the notice line and the package title),
// "xlptest.dat" (650-byte records, one per test; characters 101-150 the test
// name) and "lptest.dat" (7150-byte records, opened but not used). Text
// fields are plain, space-padded and read trimmed. A missing file is created
// empty, as opening it for record access does: beside the launcher, or in the
// configuration folder for an installed launcher or an unwritable folder
// (base/ProgramFiles.h).

#include <string>
#include <string_view>
#include <vector>

namespace kv::launcher {

inline constexpr const char* kConfigFileName = "lpcfg.dat";
inline constexpr const char* kTestListFileName = "xlptest.dat";
inline constexpr const char* kTestDetailsFileName = "lptest.dat";
inline constexpr std::size_t kConfigRecordSize = 230;
inline constexpr std::size_t kTestListRecordSize = 650;
inline constexpr std::size_t kTestDetailsRecordSize = 7150;

struct LauncherCatalogue {
    std::string noticeLine;              // lpcfg.dat characters 1-100
    std::string packageTitle;            // lpcfg.dat characters 141-190
    std::vector<std::string> testNames;  // non-empty names of xlptest.dat, in record order

    // Reads the catalogue of the base folder (which ends with a separator).
    static LauncherCatalogue read(std::string_view baseFolder);

    // True when the base folder has a package: one of the catalogue files,
    // where read() would take it, holds anything. Empty files (those a
    // launcher created in a folder without a package) do not count. Creates
    // nothing.
    static bool packageExists(std::string_view baseFolder);
};

// Characters [first, first + count) of a fixed record (1-based, as the
// record layouts number them), trimmed of blanks and NUL padding; what lies
// beyond the end of `record` counts as padding.
std::string recordText(std::string_view record, std::size_t first, std::size_t count);

}
