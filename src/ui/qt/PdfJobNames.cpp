#include "ui/qt/PdfJobNames.h"

#include "base/File.h"

#include <cstdlib>

namespace kv::ui::qt {

std::optional<std::string> PdfJobNames::pdfPathOf(std::string_view setting)
{
    constexpr std::string_view prefix = "pdf:";
    if (setting.size() <= prefix.size() || setting.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    return std::string(setting.substr(prefix.size()));
}

std::optional<std::string> PdfJobNames::fromEnvironment()
{
    const char* setting = std::getenv("KV_PRINTER");
    if (!setting)
        return std::nullopt;
    return pdfPathOf(setting);
}

std::string PdfJobNames::numbered(std::string_view path, int number)
{
    if (number <= 1)
        return std::string(path);
    const std::size_t nameStart = path.find_last_of("/\\") == std::string_view::npos ? 0 : path.find_last_of("/\\") + 1;
    std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || dot <= nameStart)
        dot = path.size();  // no extension (a leading dot names a hidden file, not an extension)
    return std::string(path.substr(0, dot)) + "-" + std::to_string(number) + std::string(path.substr(dot));
}

std::string PdfJobNames::nextFree(std::string_view path)
{
    for (int number = 1;; ++number) {
        std::string name = numbered(path, number);
        if (!base::fileExists(name))
            return name;
    }
}

}
