#pragma once

#include <cstddef>
#include <optional>

namespace vededa {

struct Pass;

// Fill In where nothing sees its status (the command line's pieces): Fill In
// writes its status after every entry of the query's length, which only the
// plain pass visits; without anyone to see it, the scan of the whole text
// (FillInScan) finds the few entries that can match. Nothing when it does not
// apply (a watched pass, a query that is not plain ASCII): the plain pass is
// then the one.
std::optional<std::size_t> listFillingInUnwatched(const Pass& pass);
// How many that pass would list, handing none on.
std::optional<std::size_t> countFillingInUnwatched(const Pass& pass);

} // namespace vededa
