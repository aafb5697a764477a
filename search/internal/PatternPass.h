#pragma once

#include <cstddef>
#include <optional>

namespace vededa {

struct Pass;

// The Pattern mode's shortcuts, which read only the entries a pattern can
// match: without '*', those of its length, picked out of the text by their
// line feeds; with one, those holding the pattern's plain characters where
// they must be (its rarest byte anywhere, a run at its start or end, its
// longest run anywhere), found in the text as a whole. Every entry read is
// matched against the whole pattern. None when nothing can be passed over
// that way (the plain pass then tests every entry).
std::optional<std::size_t> listPatternFast(const Pass& pass);

} // namespace vededa
