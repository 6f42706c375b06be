#pragma once

// Methods by name: name -> callable taking 0..8 text arguments and giving a
// text result (empty for a Sub). Names compare without regard to case.

#include "base/Result.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv::ui {

using MethodArgs = std::vector<std::string>;
using MethodFunction = std::function<base::Result<std::string>(const MethodArgs&)>;

struct MethodRow {
    std::string name;
    int minArgs { 0 };
    int maxArgs { 0 };  // at most 8
    MethodFunction call;
};

class MethodTable {
public:
    void add(std::string name, int minArgs, int maxArgs, MethodFunction call);
    const MethodRow* find(std::string_view name) const;
    std::vector<std::string> names() const;

    // 438 when there is no such method, 449 when arguments are missing, 450 when too many.
    base::Result<std::string> call(std::string_view name, const MethodArgs& args) const;

private:
    std::vector<MethodRow> m_rows;
};

}
