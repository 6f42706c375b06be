#pragma once

// The temporary files ("NAME.tmp-<hex>", see isTemporaryName in File.h) that
// an atomic replacement of NAME leaves behind when its process dies before
// the rename, in a folder that other processes may share: a program folder
// that several clients or launchers run from, on one machine or over the
// network. There another process may be writing such a file at this moment,
// so only a temporary that has not changed for a while is taken for stale: a
// live writer changes its temporary with every write and renames it away
// within moments (an atomic write is a few writes and one flush).

#include <chrono>
#include <initializer_list>
#include <string_view>

namespace kv::base {

// How long a temporary must have stood unchanged before it counts as stale:
// far beyond any write of the files it is used for, and beyond a few minutes
// of difference between the clocks of machines sharing a network folder.
inline constexpr std::chrono::seconds kStaleTemporaryAge { 10 * 60 };

// Removes from `folder` the temporaries of the files named in `names` (as
// written, the names the atomic writes used) whose last change is at least
// `minimumAge` ago. Nothing else is touched: no other name, no folder or link
// of that pattern, no temporary changed more recently (or, by a clock ahead
// of ours, in the future). Best effort: gives how many were removed.
int removeStaleTemporaries(std::string_view folder, std::initializer_list<std::string_view> names,
                           std::chrono::seconds minimumAge = kStaleTemporaryAge);

}
