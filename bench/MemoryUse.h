#pragma once

// How much memory this process holds, for the benches' figures: not for
// decisions, and not part of the programs.

#include <cstddef>

namespace vededa::bench {

// Memory the process holds in RAM now, and the most it has held so far, in
// bytes; 0 where the system cannot tell.
std::size_t residentMemoryBytes();
std::size_t peakResidentMemoryBytes();

} // namespace vededa::bench
