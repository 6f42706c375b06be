#include "ui/qt/QtText.h"

#include <gtest/gtest.h>

using namespace kv::ui;

TEST(QtText, SymbolFontTextBecomesTheCharactersItStandsFor)
{
    Font symbol;
    symbol.name = " symbol ";
    Font arial;
    arial.name = "Arial";
    // "a" and "p" in the Symbol font are alpha and pi; 0xD6 is the radical sign.
    EXPECT_EQ(qt::fontText(symbol, "ap\xD6"), QString::fromUtf8("\xCE\xB1\xCF\x80\xE2\x88\x9A"));
    EXPECT_EQ(qt::fontText(arial, "ap\xE9"), QString::fromUtf8("ap\xC3\xA9"));
}
