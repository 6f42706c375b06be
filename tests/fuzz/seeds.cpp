// Writes the seed corpus of every fuzz target from the test sources of the
// tree (examples/ and the tests' fixtures), read in memory as kvpack reads them.
//   fuzz_seeds SOURCE-TREE OUTPUT-FOLDER
// Each target gets OUTPUT-FOLDER/<target>/ with one file per seed.

#include "base/Clock.h"
#include "base/Random.h"
#include "data/QuestionRecord.h"
#include "data/Scrambler.h"
#include "data/StudentRecord.h"
#include "data/TestHeader.h"
#include "pack/SourceReader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

using namespace kv;
namespace fs = std::filesystem;
using data::QuestionField;

namespace {

class Corpus {
public:
    explicit Corpus(fs::path root) : m_root(std::move(root)) { }

    void add(const std::string& target, const std::string& bytes)
    {
        if (!m_seen[target].insert(bytes).second)
            return;
        fs::create_directories(m_root / target);
        std::ofstream out(m_root / target / ("seed-" + std::to_string(m_seen[target].size())), std::ios::binary);
        out << bytes;
    }

private:
    fs::path m_root;
    std::map<std::string, std::set<std::string>> m_seen;
};

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds SOURCE-TREE OUTPUT-FOLDER\n");
        return 2;
    }
    const fs::path tree = argv[1];
    Corpus corpus(argv[2]);
    base::Random random;
    base::Clock clock;
    random.setFixedSeed(1);
    clock.setManual({ 2026, 3, 4, 10, 20, 30 });
    data::Scrambler scrambler(random, clock);
    pack::SourceReader reader(scrambler, clock);

    // Small hand-made seeds for the texts that sources seldom hold.
    for (const char* text : { "abc", "A b  c ", "x\xe9y\x01z" })
        corpus.add("scrambler", std::string("\x01\x00", 2) + text);
    for (const char* equation : { "x sub 2 + y super 2", "1 over 2 crlf a over-noline b", "\\12 pi r sup 2 \\8 alpha" })
        corpus.add("maths", equation);
    for (const char* rules : { "RULE 10\r\nMATCH CATEGORY |Geo|\r\nUSE 3\r\n", "RULE 1\r\nMATCH WEIGHT RANGE 2 5\r\nUSE ALL\r\n",
             "RULE 2\r\nMATCH SCRIPT TAG |<MISSED ONLY>|\r\nUSE 4\r\nRULE 3\r\nMATCH QUESTION |qid|\r\nUSE 2\r\n" })
        corpus.add("rules", std::string(1, '\x07') + rules);
    corpus.add("script_loader", std::string("#INCLUDE inc.kvs\r\nfor i = 1 to 3\r\nmsgbox %i% _\r\n more :: beep\r\nnext i\r\n")
                                    + '\0' + "onstart\r\nmsgbox hi\r\nend onstart\r\n" + '\0' + "x");

    int sources = 0;
    for (const fs::path& top : { tree / "examples", tree / "tests" }) {
        for (const auto& entry : fs::recursive_directory_iterator(top)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".yaml")
                continue;
            std::string yaml = readAll(entry.path());
            corpus.add("kvpack_source", yaml);
            corpus.add("yaml_tree", yaml);
            base::Result<pack::PackedTest> test = reader.readText(yaml, entry.path().string(), entry.path().parent_path());
            if (!test)
                continue;  // sources made to fail still seed the reader
            ++sources;
            corpus.add("records", "\x01" + test->header.bytes());
            std::string rules = test->header.text(data::HeaderField::GenerationRules, scrambler);
            if (!rules.empty())
                corpus.add("rules", "\x07" + rules);
            if (!test->script.empty()) {
                corpus.add("script_loader", test->script);
                corpus.add("interpreter", test->script);
            }
            for (const data::QuestionRecord& q : test->questions) {
                corpus.add("records", std::string(1, '\0') + q.bytes());
                for (QuestionField f : { QuestionField::QuestionText, QuestionField::Explanation }) {
                    std::string text = q.text(f, scrambler);
                    if (text.find('<') != std::string::npos)
                        corpus.add("html", "\x01" + text);
                    if (text.starts_with("\\\\equation:"))
                        corpus.add("maths", text.substr(11));
                }
                corpus.add("scrambler", std::string("\x01\x00", 2) + q.text(QuestionField::QuestionText, scrambler));
                std::string questionScript = q.text(QuestionField::QuestionScript, scrambler);
                if (!questionScript.empty() && !test->script.empty())
                    corpus.add("interpreter", test->script + std::string(1, '\0') + questionScript);
            }
        }
    }
    // The import readers' own examples, each behind the byte that picks its format.
    const std::pair<const char*, char> banks[] = { { "bank.gift", '\0' }, { "bank.xml", '\1' }, { "bank.csv", '\2' } };
    for (const auto& [file, format] : banks) {
        const fs::path path = tree / "tests/kvpack/import" / file;
        if (fs::exists(path))
            corpus.add("import", std::string(1, format) + readAll(path));
    }
    data::StudentRecord student;
    (void)student.setText(data::StudentField::StudentName, "Ann Smith", scrambler);
    (void)student.setText(data::StudentField::StudentPassword, "secret", scrambler);
    (void)student.setText(data::StudentField::StudentState, "READY", scrambler);
    corpus.add("records", "\x02" + student.bytes());
    std::printf("fuzz_seeds: seeds from %d test sources\n", sources);
    return 0;
}
