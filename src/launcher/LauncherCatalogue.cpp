#include "launcher/LauncherCatalogue.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/ProgramFiles.h"

namespace kv::launcher {

namespace {

// The package's own file wherever it stands. A missing one belongs in the
// base folder; an installed launcher (started from the menu in the home
// folder, say) or one whose folder cannot be written keeps it in the
// configuration folder instead.
std::string catalogueFilePath(std::string_view baseFolder, const char* name)
{
    std::string path = base::joinPath(baseFolder, name);
    return base::fileExists(path) ? path : base::userFilePath(baseFolder, name);
}

std::string readOrCreate(std::string_view baseFolder, const char* name)
{
    std::string path = catalogueFilePath(baseFolder, name);
    (void)base::createIfMissing(path);
    base::Result<std::string> bytes = base::readFile(path);
    return bytes ? std::move(bytes).value() : std::string();
}

}

std::string recordText(std::string_view record, std::size_t first, std::size_t count)
{
    if (first < 1 || first > record.size())
        return {};
    std::string_view field = record.substr(first - 1, count);
    std::size_t begin = field.find_first_not_of(std::string_view(" \0\t", 3));
    if (begin == std::string_view::npos)
        return {};
    std::size_t end = field.find_last_not_of(std::string_view(" \0\t", 3));
    return std::string(field.substr(begin, end - begin + 1));
}

bool LauncherCatalogue::packageExists(std::string_view baseFolder)
{
    for (const char* name : { kConfigFileName, kTestListFileName, kTestDetailsFileName }) {
        base::Result<std::uint64_t> size = base::fileSize(catalogueFilePath(baseFolder, name));
        if (size && size.value() > 0)
            return true;
    }
    return false;
}

LauncherCatalogue LauncherCatalogue::read(std::string_view baseFolder)
{
    LauncherCatalogue catalogue;
    // Opened for the package's sake (a missing file is created); nothing of it is shown.
    (void)readOrCreate(baseFolder, kTestDetailsFileName);

    std::string config = readOrCreate(baseFolder, kConfigFileName);
    std::string_view first = std::string_view(config).substr(0, kConfigRecordSize);
    catalogue.noticeLine = recordText(first, 1, 100);
    catalogue.packageTitle = recordText(first, 141, 50);

    std::string list = readOrCreate(baseFolder, kTestListFileName);
    std::size_t count = list.size() / kTestListRecordSize;
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view record = std::string_view(list).substr(i * kTestListRecordSize, kTestListRecordSize);
        std::string name = recordText(record, 101, 50);
        if (!name.empty())
            catalogue.testNames.push_back(std::move(name));
    }
    return catalogue;
}

}
