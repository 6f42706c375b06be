#include "session/SessionNames.h"

#include <gtest/gtest.h>

using kv::session::SessionNames;

TEST(SessionNames, TheHardwareIdAddsTheTextsSumToEachCharacterOfTheSerial)
{
    // "AB" sums to 131; "-12" is 45, 49 and 50.
    EXPECT_EQ(SessionNames::hardwareId("AB", -12), "176180181");
    EXPECT_EQ(SessionNames::hardwareId("", 7), "55");
}
