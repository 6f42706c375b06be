#pragma once

// The one Qt backend of a test process (Qt allows one application object).

#include "ui/Backend.h"
#include "ui/BackendFactory.h"
#include "ui/Font.h"
#include "ui/qt/QtBackend.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

inline kv::ui::Backend& qtBackend()
{
    // Never destroyed: the application object outlives every test of the process.
    static kv::ui::Backend* backend = [] {
        static int argc = 1;
        static char name[] = "test_ui_qt";
        static char* argv[] = { name, nullptr };
        // The backend tests need no display: draw off screen unless told otherwise.
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        kv::ui::Backend* made = kv::ui::qt::createQtBackend(argc, argv).release();
        if (!made) {
            std::fprintf(stderr, "test_ui_qt: the Qt backend could not start\n");
            std::abort();
        }
        // The backend fills the font database on a thread of its own, which
        // its destructor joins; this one is never destroyed, so the thread is
        // joined here, else it could still run (or not even have started its
        // work) while the process ends after a short test.
        if (auto* qt = dynamic_cast<kv::ui::qt::QtBackend*>(made))
            qt->waitForFonts();
        return made;
    }();
    return *backend;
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
