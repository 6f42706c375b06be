#pragma once

// The Qt backend is made by this function, defined in ui/qt (library
// kv_ui_qt). Programs pass it to ui::Application; only programs link kv_ui_qt.

#include "ui/Backend.h"

#include <memory>

namespace kv::ui::qt {

// Creates the Qt application object and the backend. May leave argc/argv
// changed (Qt takes its own options out).
std::unique_ptr<ui::Backend> createQtBackend(int& argc, char** argv);

}

namespace kv::ui {
using BackendMaker = std::unique_ptr<Backend> (*)(int& argc, char** argv);

// What a program hands to ui::Application: the Qt backend where the
// program's build links it (and defines KV_HAVE_QT_BACKEND), else none.
#ifdef KV_HAVE_QT_BACKEND
static constexpr BackendMaker kProgramQtBackend = &qt::createQtBackend;
#else
static constexpr BackendMaker kProgramQtBackend = nullptr;
#endif
}
