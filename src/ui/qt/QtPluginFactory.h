#pragma once

// The factory a Qt plugin module exports: the first file called `file` in
// the plugin folders that loads and offers a `Factory`; null when none does.
// Callers keep the answer for the program (the loader keeps the module loaded).

#include "base/PluginFiles.h"

#include <QPluginLoader>
#include <QString>

#include <string>

namespace kv::ui::qt {

template <typename Factory>
Factory* loadPluginFactory(const char* file)
{
    for (const std::string& path : base::pluginPaths(file)) {
        QPluginLoader loader(QString::fromStdString(path));
        if (auto* found = qobject_cast<Factory*>(loader.instance()))
            return found;
    }
    return nullptr;
}

}
