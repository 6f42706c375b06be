#include "script/DateParts.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>

using namespace kv::script;

TEST(DateParts, ReadsTheSystemFormatsAndTheUsualShortForms)
{
    struct Case {
        const char* text;
        std::array<std::optional<int>, 6> parts;  // year, month, day, hour, minute, second
    };
    const std::array cases {
        Case { "2026-12-24", { 2026, 12, 24, 0, 0, 0 } },
        Case { "2026-12-24 08:05:09", { 2026, 12, 24, 8, 5, 9 } },
        Case { "12/24/2026 10:30 PM", { 2026, 12, 24, 22, 30, 0 } },
        Case { "12/24/26", { 2026, 12, 24, 0, 0, 0 } },
        Case { "12:00 AM", { std::nullopt, std::nullopt, std::nullopt, 0, 0, 0 } },
        Case { "13/40/2026", { std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt } },
        Case { "soon", { std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt } },
        Case { "25:00", { std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt } },
    };
    for (const Case& c : cases)
        for (int part = 0; part < 6; ++part)
            EXPECT_EQ(DateParts::read(c.text, static_cast<DatePart>(part)), c.parts[part]) << c.text << " part " << part;
}
