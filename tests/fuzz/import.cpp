// The question-bank readers of "kvpack import" (GIFT, Moodle XML, CSV): any
// bytes read without harm, the pictures of a bank they accept have plain
// file names, and the test source written from it reads back without harm.
// (It may still be refused, with the field named: a text longer than its
// field is the author's to shorten.) The first input byte picks the format.

#include "pack/BankSourceWriter.h"
#include "pack/CsvReader.h"
#include "pack/GiftReader.h"
#include "pack/MoodleXmlReader.h"
#include "pack/SourceReader.h"

#include "FixedScrambling.h"
#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace kv;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    static fuzz::FixedScrambling fixed(9);
    std::string_view bytes = fuzz::asText(data + 1, size - 1);
    base::Result<pack::ImportedBank> bank = data[0] % 3 == 0 ? pack::GiftReader::read(bytes)
        : data[0] % 3 == 1                                   ? pack::MoodleXmlReader::read(bytes)
                                                             : pack::CsvReader::read(bytes);
    if (!bank)
        return 0;
    const std::string& folder = fuzz::scratchFolder();
    for (const pack::ImportedFile& file : bank->files) {
        if (file.name.empty() || file.name.find('/') != std::string::npos || file.name == "." || file.name == "..") {
            std::fprintf(stderr, "the bank names a picture \"%s\", which is no plain file name\n", fuzz::shown(file.name).c_str());
            std::abort();
        }
        std::ofstream(folder + file.name, std::ios::binary) << file.bytes;
    }
    std::string source = pack::BankSourceWriter::write(*bank, "Fuzz");
    pack::SourceReader reader(fixed.scrambler, fixed.clock);
    (void)reader.readText(source, "imported.yaml", folder);
    return 0;
}
