#pragma once

// The script's session store ("$_session.") and data source ("$_var.")
// with their statements and accessor names; the form store ("$_form") is
// the browser window's (FormStore). Files are read with their lines joined, each
// followed by CR LF; a file that cannot be read reads as empty. The data
// source is written back whole and atomically.

#include "script/DataSource.h"
#include "script/NameValueStore.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kv::script {

class ScriptHost;

class ScriptStores {
public:
    using Expand = std::function<std::string(std::string_view)>;

    NameValueStore session;
    DataSource data;

    // A "$_var." or "$_session." statement line. Gives false for a line of
    // neither family that no statement takes (it then does nothing).
    bool runStatement(const std::string& line, const Expand& expand, ScriptHost& host);
    // The value of an accessor name ("$_session(", "$_var.getrecordnumber", ...)
    // with its argument already expanded; nothing for a name not served here.
    std::optional<std::string> accessorValue(std::string_view accessor, std::string_view argument,
                                             const Expand& expand) const;

private:
    std::string resolve(const std::string& path, ScriptHost& host) const;
    void populate(const std::string& source, ScriptHost& host);
    void setDataValue(const std::string& argument, const Expand& expand, ScriptHost& host);
};

}
