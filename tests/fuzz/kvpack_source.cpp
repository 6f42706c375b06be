// The test-folder compiler's source reader: any YAML text gives a test or
// a list of problems, never a crash.

#include "base/Clock.h"
#include "base/Random.h"
#include "data/Scrambler.h"
#include "pack/SourceReader.h"

#include "FuzzInput.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536)
        return 0;
    static base::Random random;
    static base::Clock clock;
    static data::Scrambler scrambler = [] {
        random.setFixedSeed(9);
        clock.setManual({ 2026, 3, 4, 10, 20, 30 });
        return data::Scrambler(random, clock);
    }();
    pack::SourceReader reader(scrambler, clock);
    (void)reader.readText(fuzz::asText(data, size), "fuzz.yaml", fuzz::scratchFolder());
    return 0;
}
