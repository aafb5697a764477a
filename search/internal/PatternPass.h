#pragma once

#include <cstddef>
#include <optional>

namespace vededa {

struct Pass;

// The Pattern mode's shortcut: a pattern holding a run of plain characters
// matches only entries holding that run, so the list's text is searched for
// it as Contains searches for its query, and only the entries found are
// matched against the whole pattern. None when the pattern has no run of two
// bytes or more (the plain pass then tests every entry).
std::optional<std::size_t> listPatternFast(const Pass& pass);

} // namespace vededa
