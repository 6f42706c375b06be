#include "script/ScriptStores.h"

#include "base/File.h"
#include "base/Path.h"
#include "base/Vb.h"
#include "script/FileCommands.h"
#include "script/ScriptHost.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace kv::script {

namespace {

using base::trimSpaces;

// The argument of "name(" ... ")": the text after the "(" without the line's last character.
std::string argumentOf(const std::string& line, std::size_t keyLength)
{
    if (line.size() <= keyLength)
        return {};
    std::string argument = line.substr(keyLength);
    if (!argument.empty())
        argument.pop_back();
    return argument;
}

// "name=value": the name before the first "=", the value after it (it may hold further "=").
std::pair<std::string, std::string> splitPair(std::string_view argument)
{
    const std::size_t at = argument.find('=');
    if (at == std::string_view::npos)
        return { std::string(argument), {} };
    return { std::string(argument.substr(0, at)), std::string(argument.substr(at + 1)) };
}

std::string unescapeAngles(std::string text)
{
    text = base::replaceAll(text, "&lt;", "<");
    text = base::replaceAll(text, "&gt;", ">");
    return base::replaceAll(text, "&amp;", "&");
}

}

std::string ScriptStores::resolve(const std::string& path, ScriptHost& host) const
{
    return path.find(":\\") != std::string::npos ? path : host.testFolder() + path;
}

bool ScriptStores::runStatement(const std::string& line, const Expand& expand, ScriptHost& host)
{
    enum class Statement { SetDataSource, SetValue, SetRecordNumber, SessionSetValue, Remove, Populate, Clear };
    struct Row {
        std::string_view key;
        Statement statement;
    };
    static constexpr std::array kRows {
        Row { "$_var.setdatasource(", Statement::SetDataSource },
        Row { "$_var.setvalue(", Statement::SetValue },
        Row { "$_var.setrecordnumber(", Statement::SetRecordNumber },
        Row { "$_session.setvalue(", Statement::SessionSetValue },
        Row { "$_session.remove(", Statement::Remove },
        Row { "$_session.populate(", Statement::Populate },
        Row { "$_session.clear", Statement::Clear },
    };
    for (const Row& row : kRows) {
        if (!base::startsWithNoCase(line, row.key))
            continue;
        const std::string argument = argumentOf(line, row.key.size());
        switch (row.statement) {
        case Statement::SetDataSource: data.setPath(resolve(trimSpaces(expand(argument)), host)); break;
        case Statement::SetValue: setDataValue(argument, expand, host); break;
        case Statement::SetRecordNumber: {
            const std::string text = trimSpaces(expand(argument));
            double number = 0;
            if (!base::convertToNumber(text, number) || std::fabs(number) > std::numeric_limits<int>::max()) {
                host.reportScriptError("The script line \"" + line + "\" could not be run. \"" + text
                                       + "\" is not a record number.");
                break;
            }
            data.setRecordNumber(static_cast<int>(base::roundHalfEven(number)));
            break;
        }
        case Statement::SessionSetValue: {
            const auto [name, value] = splitPair(argument);
            session.setValue(trimSpaces(expand(trimSpaces(name))), trimSpaces(expand(trimSpaces(value))));
            break;
        }
        case Statement::Remove:
            for (const std::string& name : base::split(argument, ','))
                session.remove(trimSpaces(expand(name)));
            break;
        case Statement::Populate: populate(expand(argument), host); break;
        case Statement::Clear: session.clear(); break;
        }
        return true;
    }
    return false;
}

void ScriptStores::setDataValue(const std::string& argument, const Expand& expand, ScriptHost& host)
{
    const auto [rawName, rawValue] = splitPair(argument);
    const std::string name = trimSpaces(expand(trimSpaces(rawName)));
    const std::string value = trimSpaces(expand(trimSpaces(rawValue)));
    if (data.recordNumber() == 0)
        data.setRecordNumber(1);
    if (data.path().empty())
        return;
    std::optional<std::string> text = FileCommands::readText(data.path());
    if (!text || !DataSource::replace(*text, name, data.recordNumber(), value))
        return;  // nothing replaced: the file stays as it is
    // The text read already ends each line with CR LF; the file gets it as it stands.
    const base::Status written = base::writeFileAtomic(data.path(), *text);
    if (!written)
        host.reportScriptError("The data source \"" + data.path() + "\" could not be written: "
                               + written.error().message + ". It is left as it was.");
}

void ScriptStores::populate(const std::string& source, ScriptHost& host)
{
    const std::string where = trimSpaces(source);
    std::optional<std::string> text;
    if (where.find(":\\") == std::string::npos && where.find("ttp://") != std::string::npos) {
        // A page's body source comes back with its markup escaped as text.
        if (std::optional<std::string> body = host.fetchPageBody(where))
            text = unescapeAngles(*body);
    } else {
        text = FileCommands::readText(resolve(where, host));
    }
    if (text)
        session.import(*text);
}

std::optional<std::string> ScriptStores::accessorValue(std::string_view accessor, std::string_view argument,
                                                       const Expand& expand) const
{
    const std::string name = base::lowerCase(accessor);
    const auto storeValue = [&](const NameValueStore& store, std::string_view family) -> std::optional<std::string> {
        const std::string rest = name.substr(family.size());
        if (rest == "(" || rest == ".getvalue(") {
            std::optional<std::string> value = store.value(argument);
            return value ? expand(*value) : std::string();
        }
        if (rest == ".isset(")
            return std::string(store.isSet(argument) ? "TRUE" : "FALSE");
        if (rest == ".serialize")
            return store.serialize();
        if (rest == ".getcount")
            return std::to_string(store.count());
        if (rest == ".getvarname(") {
            const int index = static_cast<int>(std::clamp(base::valueOf(argument), -1.0, 1.0e6));
            return expand(store.nameAt(index));
        }
        return std::nullopt;
    };
    if (name.starts_with("$_session"))
        return storeValue(session, "$_session");
    if (!name.starts_with("$_var"))
        return std::nullopt;

    if (name == "$_var.getdatasource")
        return data.path();
    if (name == "$_var.getrecordnumber")
        return std::to_string(data.recordNumber());
    const std::string text = data.path().empty() ? std::string() : FileCommands::readText(data.path()).value_or(std::string());
    const std::string element = trimSpaces(argument);
    if (name == "$_var(" || name == "$_var.getvalue(")
        return expand(DataSource::valueIn(text, element, data.recordInUse()));
    if (name == "$_var.match(") {
        const auto [field, value] = splitPair(argument);
        return std::to_string(DataSource::match(text, trimSpaces(field), trimSpaces(value)));
    }
    if (name == "$_var.getrecordcount(")
        return std::to_string(DataSource::recordCount(text, element));
    return std::nullopt;
}

}
