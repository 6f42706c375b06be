#pragma once

// The one Qt backend of a test process (Qt allows one application object),
// made when first needed and ended after the last test.

#include "ui/Backend.h"
#include "ui/BackendFactory.h"
#include "ui/Font.h"
#include "ui/qt/QtBackend.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

// The backend of the process, made by the first test that needs it.
inline kv::ui::Backend*& qtBackendSlot()
{
    static kv::ui::Backend* backend = nullptr;
    return backend;
}

inline kv::ui::Backend& qtBackend()
{
    kv::ui::Backend*& backend = qtBackendSlot();
    if (!backend) {
        static int argc = 1;
        static char name[] = "test_ui_qt";
        static char* argv[] = { name, nullptr };
        // The backend tests need no display: draw off screen unless told otherwise.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        backend = kv::ui::qt::createQtBackend(argc, argv).release();
        if (!backend) {
            std::fprintf(stderr, "test_ui_qt: the Qt backend could not start\n");
            std::abort();
        }
        // The backend fills the font database on a thread of its own, which
        // its end joins; a process whose backend is never ended (or a test that
        // ends its process early) must not exit while that thread still runs.
        if (auto* qt = dynamic_cast<kv::ui::qt::QtBackend*>(backend))
            qt->waitForFonts();
    }
    return *backend;
}

// Ends the backend and with it the application object, once every test of the
// process has run (see QtTestMain.cpp). The browser engine stops its threads
// when the application object ends; a process that exits with it still alive
// lets those threads run on while the program's memory is freed under them.
inline void endQtBackend()
{
    delete qtBackendSlot();
    qtBackendSlot() = nullptr;
}

// A font of the tests' tables of faces and sizes.
inline kv::ui::Font testFont(const char* name, double size, bool bold = false, bool italic = false, bool underline = false)
{
    kv::ui::Font f;
    f.name = name;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    f.underline = underline;
    return f;
}
