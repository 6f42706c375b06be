// The Qt tests' own main: every test, then the backend's end before the exit.

#include "ui/qt/QtTestSupport.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    endQtBackend();
    return failed;
}
