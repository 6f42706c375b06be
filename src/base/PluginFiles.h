#pragma once

// Where the programs find the plugins they load at run time (the browser
// engine, sound output, SMTP delivery): modules kept out of the programs so
// that a program pays for a heavy library only when it first needs it.
// They are looked for, in this order, in $KV_PLUGIN_DIR, in "plugins" beside
// the program, in ../lib/kv/plugins from the program's folder (an installed
// program) and in the plugin folder of the build tree.

#include <string>
#include <string_view>
#include <vector>

namespace kv::base {

// The paths of the existing files called `file` in the plugin folders, in
// the order above; the caller loads the first that loads. Local file system
// paths (not Windows-1252 text): they go straight to the loader.
std::vector<std::string> pluginPaths(std::string_view file);

}
