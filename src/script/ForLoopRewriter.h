#pragma once

// Counted loops become self-calling sub blocks when the script is loaded, so
// that no loop construct exists at run time:
//
//   for i = 1 to 3            i = 1 :: KVS_7_4_SUB
//     body             ->       body
//   next i                    i = i + 1 :: If i <= 3 :: Call KVS_7_4_SUB :: End If :: End KVS_7_4_SUB
//
// The number in the sub name is the index (from 0) of the "for" line. The
// variable is set, the body runs once in line (the sub name alone is no
// statement), and each further round calls the sub again while the variable
// does not exceed the end value. "step" and any later words are ignored.

#include "script/ScriptProblem.h"

#include <string>
#include <string_view>
#include <vector>

namespace kv::script {

// Rewrites every for/next pair of `text` (lines ending in CR LF). Every line
// comes back without tabs and trimmed, each followed by CR LF. A "for" line
// without its "next" line still sets its variable and runs its body once; a
// "for" line of fewer than six words is left as it is; both are reported in
// `problems` when given.
std::string RewriteForLoops(std::string_view text, std::vector<ScriptProblem>* problems = nullptr);

}
