// Writes a benchmark test folder: bench_folder FOLDER QUESTIONS.
// The folder is made when missing; the same size gives the same bytes.

#include "BenchFolder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 3 || std::atoi(argv[2]) < 1) {
        std::fprintf(stderr, "usage: bench_folder FOLDER QUESTIONS\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (error) {
        std::fprintf(stderr, "bench_folder: cannot make %s: %s\n", argv[1], error.message().c_str());
        return 1;
    }
    kv::bench::BenchFolder().write(argv[1], std::atoi(argv[2]));
    return 0;
}
