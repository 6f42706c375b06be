// The test-folder compiler's source reader: any YAML text gives a test or
// a list of problems, never a crash.

#include "pack/SourceReader.h"

#include "FixedScrambling.h"
#include "FuzzInput.h"

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536)
        return 0;
    static fuzz::FixedScrambling fixed(9);
    pack::SourceReader reader(fixed.scrambler, fixed.clock);
    (void)reader.readText(fuzz::asText(data, size), "fuzz.yaml", fuzz::scratchFolder());
    return 0;
}
