#include "pack/PackCommand.h"

#include <iostream>

int main(int argc, char** argv)
{
    return kv::pack::PackCommand::run({ argv + 1, argv + argc }, std::cout, std::cerr);
}
