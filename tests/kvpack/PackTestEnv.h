#pragma once

// What the kvpack tests share: a seeded scrambler, a fixed clock, and the
// building of small test folders from source texts.

#include "TempFolder.h"
#include "base/Clock.h"
#include "base/Random.h"
#include "data/Scrambler.h"
#include "pack/FolderImage.h"
#include "pack/FolderWriter.h"
#include "pack/SourceReader.h"

#include <filesystem>
#include <fstream>
#include <string>

struct PackTestEnv {
    kv::base::Random random;
    kv::base::Clock clock;
    kv::data::Scrambler scrambler { random, clock };

    PackTestEnv()
    {
        random.setFixedSeed(11);
        clock.setManual({ 2026, 3, 4, 5, 6, 7 });
    }

    kv::base::Result<kv::pack::PackedTest> read(const std::string& yaml, const std::filesystem::path& folder = ".") const
    {
        return kv::pack::SourceReader(scrambler, clock).readText(yaml, "t.yaml", folder);
    }
};

inline void writeText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string readText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A small valid source to start from.
inline const char* kSmallSource = R"(header:
  test_name: Small
questions:
  - id: Q1
    text: Two and two?
    exhibit: pic.gif
    choices:
      - "3"
      - text: "4"
        correct: true
  - id: Q2
    type: typed
    text: '\\file: q2.txt'
    answer: Paris
script: |
  onstart
  message hi
  end onstart
  #INCLUDE more.kvs
)";

// The small source built into `folder`/out with its files; returns the test folder.
inline std::filesystem::path buildSmall(const PackTestEnv& env, const TempFolder& temp)
{
    std::filesystem::path src = temp.path();
    writeText(src / "pic.gif", "GIF89a");
    writeText(src / "q2.txt", "Capital of France?\n");
    writeText(src / "more.kvs", "onend\nmessage bye\nend onend\n");
    auto test = env.read(kSmallSource, src);
    if (!test)
        return {};
    std::filesystem::path out = src / "out";
    if (!kv::pack::FolderWriter::write(*test, out, env.scrambler))
        return {};
    return out;
}
