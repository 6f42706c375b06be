#include "base/Clock.h"
#include "base/Random.h"
#include "base/Vb.h"
#include "data/Scrambler.h"

#include <gtest/gtest.h>

using namespace kv;
using data::Scrambler;
using data::ScramblerVariant;

namespace {

struct Fixture {
    base::Random random;
    base::Clock clock;
    Fixture()
    {
        random.setFixedSeed(7);
        clock.setManual({ 2026, 1, 2, 10, 20, 30 });
    }
};

std::string allPrintable()
{
    std::string s;
    for (int c = 33; c < 256; ++c)
        s += static_cast<char>(c);
    return s;
}

}

TEST(Scrambler, RoundTripsEveryPrintableTextUnderEveryVariant)
{
    Fixture f;
    const std::string texts[] = { "a", "Hello, world", "  padded  ", allPrintable(), "x y z", "\xE9t\xE9 \x80" };
    for (auto variant : { ScramblerVariant::Client, ScramblerVariant::Flashcard, ScramblerVariant::Launcher }) {
        Scrambler s(f.random, f.clock, variant);
        for (const std::string& text : texts) {
            for (int repeat = 0; repeat < 20; ++repeat) {
                auto stored = s.scramble(text);
                ASSERT_TRUE(stored.ok()) << stored.message();
                EXPECT_EQ(stored->size(), base::trimSpaces(text).size() + 3);
                // The client stores no space at all; the other variants store inner
                // spaces as spaces, never one at the end, which trimming would eat.
                if (variant == ScramblerVariant::Client)
                    EXPECT_EQ(stored->find(' '), std::string::npos);
                else
                    EXPECT_NE(stored->back(), ' ');
                // Stored values are read back padded, as they sit in a field.
                EXPECT_EQ(s.unscramble(*stored + std::string(10, ' ')), base::trimSpaces(text));
            }
        }
    }
}

TEST(Scrambler, ValueShape)
{
    Fixture f;
    Scrambler s(f.random, f.clock);
    auto one = *s.scramble("Q");
    ASSERT_EQ(one.size(), 4u);
    int k = static_cast<unsigned char>(one[0]) - data::kMarkerBase;
    EXPECT_GE(k, data::kShiftLow);
    EXPECT_LE(k, data::kShiftHigh);
    EXPECT_EQ(static_cast<unsigned char>(one[1]), 'Q' - k);
    EXPECT_EQ(one.substr(2), one.substr(0, 2));
    // A character that shifts onto the space code is stored as the substitute code.
    bool sawSubstitute = false;
    for (int i = 0; i < 50 && !sawSubstitute; ++i) {
        auto v = *s.scramble(std::string(1, static_cast<char>(32 + 1)) + std::string(1, static_cast<char>(32 + 2))
                             + "ABCDEFGHI" + std::string(1, static_cast<char>(32 + 9)));
        sawSubstitute = v.find(static_cast<char>(data::kSubstituteCode)) != std::string::npos;
    }
    EXPECT_TRUE(sawSubstitute);
}

TEST(Scrambler, EmptyAndUnwrittenFields)
{
    Fixture f;
    Scrambler s(f.random, f.clock);
    EXPECT_EQ(s.unscramble(std::string(10, ' ')), "");
    EXPECT_EQ(s.unscramble(std::string(10, '\0')), "");
    EXPECT_EQ(s.unscramble(""), "");
    EXPECT_EQ(*s.scramble("   "), "");
    EXPECT_EQ(*s.scramble(std::string("\0ab", 3)), std::string("\0ab", 3));
    // Garbage never crashes and gives some text.
    std::string garbage;
    for (int c = 0; c < 256; ++c)
        garbage += static_cast<char>(255 - c);
    EXPECT_NO_FATAL_FAILURE(s.unscramble(garbage));
}

TEST(Scrambler, RejectsWhatCannotBeStored)
{
    Fixture f;
    Scrambler s(f.random, f.clock);
    // Codes 1..9 cannot be shifted down by any shift of the range.
    EXPECT_FALSE(s.scramble("a\x01").ok());
    EXPECT_FALSE(s.keyedEncrypt("\xFF", "").ok());
}

TEST(Scrambler, SameSeedAndClockRepeat)
{
    Fixture a, b;
    Scrambler sa(a.random, a.clock), sb(b.random, b.clock);
    EXPECT_EQ(*sa.scramble("repeatable"), *sb.scramble("repeatable"));
}

TEST(Scrambler, KeyedPair)
{
    Fixture f;
    Scrambler s(f.random, f.clock);
    auto stored = s.keyedEncrypt("  secret text ", "key");
    ASSERT_TRUE(stored.ok());
    EXPECT_EQ(stored->size(), 2 * (3 + 11) + 2u);
    for (std::size_t i = 1; i < stored->size(); i += 2) {
        auto c = static_cast<unsigned char>((*stored)[i]);
        EXPECT_TRUE(c >= data::kFillerLow && c <= data::kFillerHigh);
    }
    EXPECT_EQ(s.keyedDecrypt(*stored, "key"), "secret text");
    EXPECT_EQ(s.keyedDecrypt(*stored, "KEY"), data::kInvalidDecryptKey);
    auto noKey = *s.keyedEncrypt("plain", "");
    EXPECT_EQ(s.keyedDecrypt(noKey, ""), "plain");
    EXPECT_EQ(s.keyedDecrypt(*stored, ""), "keysecret text");  // an empty key always matches
    EXPECT_EQ(s.keyedDecrypt("   ", "key"), "");
}

TEST(Scrambler, VariantValuesReadByTheClient)
{
    Fixture f;
    Scrambler client(f.random, f.clock, ScramblerVariant::Client);
    Scrambler launcher(f.random, f.clock, ScramblerVariant::Launcher);
    for (int i = 0; i < 30; ++i) {
        auto stored = *launcher.scramble("C:\\kv\\tests\\Test 1\\test.dat");
        EXPECT_EQ(client.unscramble(stored), "C:\\kv\\tests\\Test 1\\test.dat");
    }
}

TEST(Scrambler, VariantsStoreEveryShiftOfTheCodes33To41)
{
    // Categories that together hold "!" to ")" make a space under every shift
    // of the range; the flashcard and launcher variants store it as it is.
    Fixture f;
    Scrambler client(f.random, f.clock, ScramblerVariant::Client);
    const std::string texts[] = { "!\"#$%&'()", "Maths (1) & more!", "end with ')'" };
    for (auto variant : { ScramblerVariant::Flashcard, ScramblerVariant::Launcher }) {
        Scrambler s(f.random, f.clock, variant);
        for (const std::string& text : texts) {
            bool sawInnerSpace = false;
            for (int repeat = 0; repeat < 40; ++repeat) {
                auto stored = s.scramble(text);
                ASSERT_TRUE(stored.ok()) << text;
                EXPECT_NE(stored->back(), ' ') << text;
                sawInnerSpace = sawInnerSpace || stored->find(' ') != std::string::npos;
                const std::string padded = *stored + std::string(8, ' ');
                EXPECT_EQ(s.unscramble(padded), text);
                EXPECT_EQ(client.unscramble(padded), text);
            }
            EXPECT_TRUE(sawInnerSpace) << text;
        }
    }
}

TEST(Scrambler, SeededOnTheRealClockStoresWhatItStoresOnTheFixedStartClock)
{
    // A seeded program on the real clock (the Qt backend) must store and
    // draw as the same seed does on the fixed clock, whatever the second.
    for (auto variant : { ScramblerVariant::Client, ScramblerVariant::Flashcard, ScramblerVariant::Launcher }) {
        base::Random realRandom, fixedRandom;
        realRandom.setFixedSeed(7);
        fixedRandom.setFixedSeed(7);
        base::Clock realClock, fixedClock;
        fixedClock.setManual(base::kRepeatableStart);
        Scrambler onReal(realRandom, realClock, variant), onFixed(fixedRandom, fixedClock, variant);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(*onReal.scramble("repeatable text"), *onFixed.scramble("repeatable text")) << i;
    }
}
