#include "base/Path.h"

#include "base/Cp1252.h"
#include "base/FolderNames.h"
#include "base/Vb.h"

#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <vector>

namespace kv::base {

namespace fs = std::filesystem;

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isDotName(const std::string& part) { return part == "." || part == ".."; }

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

// The entry of `folder` whose name equals `name` without regard to case, or
// `name` as written. `exactMissing` tells that the name as written was just
// looked for and is not there; `folderStatus` is the folder's stat when known.
fs::path matchEntry(const fs::path& folder, const std::string& name, bool exactMissing = false,
                    const struct stat* folderStatus = nullptr)
{
    const std::string encoded = cp1252ToUtf8(name);
    fs::path exact = folder / encoded;
    std::error_code ec;
    if (!exactMissing && fs::exists(fs::symlink_status(exact, ec)))
        return exact;
    // A name that came from the disk in bytes that are not UTF-8 (see
    // fileNameToText) opens byte for byte; a name that encodes as itself
    // (plain ASCII) was just looked for.
    if (encoded != name) {
        fs::path raw = folder / name;
        if (fs::exists(fs::symlink_status(raw, ec)))
            return raw;
    }
    std::optional<fs::path> found = FolderNames::shared().find(folder, name, folderStatus);
    return found ? *found : exact;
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
    fs::path root;
    std::size_t drive = rest.find(":\\");
    if (drive == std::string_view::npos)
        drive = rest.find(":/");
    if (drive != std::string_view::npos) {
        rest = rest.substr(drive + 2);
        root = "/";
    } else if (!rest.empty() && isSeparator(rest[0])) {
        root = "/";
    }
    const std::vector<std::string> parts = pathComponents(rest);
    if (parts.empty())
        return root;

    // Most paths name what is on disk exactly as written: then every
    // component matches as written, which one look at the whole path shows.
    // Else, when the folder part is there as written, only the last name is
    // looked for without regard to case.
    // Put together as text and parsed once: no component holds a separator,
    // so this is the path that appending them one at a time gives.
    auto append = [](std::string& text, const std::string& part) {
        if (!text.empty() && text.back() != '/')
            text += '/';
        text += isDotName(part) ? part : cp1252ToUtf8(part);
    };
    std::string folderText = root.native();
    for (std::size_t i = 0; i + 1 < parts.size(); ++i)
        append(folderText, parts[i]);
    const std::string& last = parts.back();
    std::string exactText = folderText;
    append(exactText, last);
    const fs::path folder = std::move(folderText);
    const fs::path exact = std::move(exactText);
    struct stat status {};
    if (::lstat(exact.c_str(), &status) == 0)
        return exact;
    if (!isDotName(last) && ::stat(folder.empty() ? "." : folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
        return matchEntry(folder, last, true, &status);

    fs::path result = root;
    bool resolving = true;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (isDotName(part)) {
            result /= part;
            continue;
        }
        if (resolving) {
            fs::path next = matchEntry(result, part);
            std::error_code ec;
            resolving = i + 1 < parts.size() && fs::is_directory(next, ec);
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
