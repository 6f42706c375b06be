// The two readers of a YAML text: wherever the direct reader of block-style
// sources takes a text, its tree is the one libyaml gives, node for node.
// Any difference ends the run.

#include "pack/YamlTree.h"

#include "FuzzInput.h"

#include <cstdio>
#include <cstdlib>

using namespace kv;

namespace {

bool same(const pack::YamlNode& a, const pack::YamlNode& b)
{
    if (a.kind() != b.kind() || a.Mark().line != b.Mark().line || a.ScalarView() != b.ScalarView() || a.size() != b.size())
        return false;
    if (a.IsSequence()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!same(a[i], b[i]))
                return false;
    }
    if (a.IsMap()) {
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
            if (!same((*x).first, (*y).first) || !same((*x).second, (*y).second))
                return false;
    }
    return true;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536)
        return 0;
    const std::string text(fuzz::asText(data, size));
    pack::YamlTree block;
    const bool blockOk = block.parse(text);
    if (block.readBy() != pack::YamlTree::Reader::Block)
        return 0;
    pack::YamlTree general;
    if (!blockOk || !general.parse(text, pack::YamlTree::Reader::General) || !same(block.root(), general.root())) {
        std::fprintf(stderr, "the direct reader's tree differs from libyaml's\n");
        std::abort();
    }
    return 0;
}
