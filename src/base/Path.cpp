#include "base/Path.h"

#include "base/Cp1252.h"
#include "base/Vb.h"

#include <system_error>
#include <vector>

namespace kv::base {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

}

std::vector<std::string> pathComponents(std::string_view path)
{
    std::vector<std::string> parts;
    std::string current;
    for (char c : path) {
        if (isSeparator(c)) {
            if (!current.empty())
                parts.push_back(std::move(current));
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        parts.push_back(std::move(current));
    return parts;
}

namespace {

// The entry of `folder` whose name equals `name` without regard to case, or `name` as written.
fs::path matchEntry(const fs::path& folder, const std::string& name)
{
    fs::path exact = folder / cp1252ToUtf8(name);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(exact, ec)))
        return exact;
    // A name that came from the disk in bytes that are not UTF-8 (see
    // fileNameToText) opens byte for byte.
    fs::path raw = folder / name;
    if (raw != exact && fs::exists(fs::symlink_status(raw, ec)))
        return raw;
    fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec);
    if (ec)
        return exact;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec)
            break;
        std::string entry = fileNameToText(it->path().filename().string());
        if (equalsNoCase(entry, name))
            return folder / it->path().filename();
    }
    return exact;
}

}

bool isAbsolutePath(std::string_view path)
{
    return path.find(":\\") != std::string_view::npos || path.find(":/") != std::string_view::npos
        || (!path.empty() && path[0] == '/');
}

bool staysInsideFolder(std::string_view name)
{
    if (isAbsolutePath(name))
        return false;
    for (const std::string& part : pathComponents(name))
        if (part == "..")
            return false;
    return true;
}

std::string joinPath(std::string_view folder, std::string_view name)
{
    if (isAbsolutePath(name) || folder.empty())
        return std::string(name);
    std::string out(folder);
    if (!isSeparator(out.back()))
        out += out.find('\\') != std::string::npos ? '\\' : '/';
    std::size_t start = 0;
    while (start < name.size() && isSeparator(name[start]))
        ++start;
    out.append(name.substr(start));
    return out;
}

std::string folderOf(std::string_view path)
{
    std::size_t pos = path.find_last_of("\\/");
    return pos == std::string_view::npos ? std::string() : std::string(path.substr(0, pos + 1));
}

std::string fileNameOf(std::string_view path)
{
    std::size_t pos = path.find_last_of("\\/");
    return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string withTrailingSeparator(std::string_view folder)
{
    std::string out(folder);
    if (out.empty() || !isSeparator(out.back()))
        out += out.find('\\') != std::string::npos ? '\\' : '/';
    return out;
}

fs::path localPath(std::string_view path)
{
    std::string_view rest = path;
    fs::path result;
    std::size_t drive = rest.find(":\\");
    if (drive == std::string_view::npos)
        drive = rest.find(":/");
    if (drive != std::string_view::npos) {
        rest = rest.substr(drive + 2);
        result = "/";
    } else if (!rest.empty() && isSeparator(rest[0])) {
        result = "/";
    }
    bool resolving = true;
    for (const std::string& part : pathComponents(rest)) {
        if (part == "." || part == "..") {
            result /= part;
            continue;
        }
        if (resolving) {
            fs::path next = matchEntry(result, part);
            std::error_code ec;
            resolving = fs::is_directory(next, ec);
            result = next;
        } else {
            result /= cp1252ToUtf8(part);
        }
    }
    return result;
}

std::string systemText(const fs::path& path)
{
    return fileNameToText(path.string());
}

}
