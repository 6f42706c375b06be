// The field scrambler and the keyed pair: what is stored decodes back to the
// plain text (both trim it of blanks first; a text that begins with NUL is a
// value never written and stays as it is), and any stored bytes decode
// without harm.

#include "base/Clock.h"
#include "base/Random.h"
#include "base/Vb.h"
#include "data/Scrambler.h"

#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    static base::Random random;
    static base::Clock clock;
    static bool ready = [] {
        clock.setManual({ 2026, 3, 4, 10, 20, 30 });
        return true;
    }();
    (void)ready;
    random.setFixedSeed(data[0]);
    const auto variant = static_cast<data::ScramblerVariant>(data[1] % 3);
    data::Scrambler scrambler(random, clock, variant);
    auto parts = fuzz::splitParts(fuzz::asText(data + 2, size - 2), 2);
    std::string_view input = parts[0];
    std::string_view key = parts[1];

    (void)scrambler.unscramble(input);
    (void)scrambler.keyedDecrypt(input, key);

    const std::string text = base::trimSpaces(input);
    if (!text.empty() && text[0] == '\0')
        return 0;

    if (base::Result<std::string> stored = scrambler.scramble(text)) {
        if (std::string back = scrambler.unscramble(*stored); back != text) {
            std::fprintf(stderr, "scrambled text does not decode back:\n  plain \"%s\"\n  back  \"%s\"\n",
                         fuzz::shown(text).c_str(), fuzz::shown(back).c_str());
            std::abort();
        }
    }
    if (base::Result<std::string> stored = scrambler.keyedEncrypt(text, key)) {
        if (std::string back = scrambler.keyedDecrypt(*stored, key); back != text) {
            std::fprintf(stderr, "keyed text does not decode back:\n  plain \"%s\"\n  back  \"%s\"\n",
                         fuzz::shown(text).c_str(), fuzz::shown(back).c_str());
            std::abort();
        }
    }
    return 0;
}
