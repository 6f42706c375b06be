#pragma once

// The one Qt backend of a test process (Qt allows one application object).

#include "ui/Backend.h"
#include "ui/BackendFactory.h"

#include <QApplication>

inline kv::ui::Backend& qtBackend()
{
    // Never destroyed: the application object outlives every test of the process.
    static kv::ui::Backend* backend = [] {
        static int argc = 1;
        static char name[] = "test_ui_qt";
        static char* argv[] = { name, nullptr };
        return kv::ui::qt::createQtBackend(argc, argv).release();
    }();
    return *backend;
}
