#pragma once

#include "search/Modes.h"
#include "search/Query.h"
#include "search/SearchOptions.h"
#include "window/ListChoice.h"
#include "window/MorePanel.h"

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace vededa::window {

// One search as the window is asked for it, worked out once from the entry,
// the mode and the More panel, and then handed on whole: Find and As you type
// run it (WindowSearch::run) or answer it, and neither looks at the controls
// again.
struct SearchRequest {
    SearchMode mode = SearchMode::Unscramble;
    // The entry's text trimmed as Find trims it: what Find writes back into
    // the entry, and the query as the status line shows it.
    QString text;
    // `text` encoded as the list is: the query the pass runs with.
    std::string query;
    // The list searched (held for the whole pass, whatever is chosen
    // meanwhile) and how its bytes are shown.
    ListChoice::InUse list;
    // The More panel's options for this mode over this list.
    SearchOptions options;
    // All of the above that the pass takes, checked and prepared once.
    std::optional<Query> compiled;
    // Why no pass runs, said instead of its results: the query or Has holds a
    // character the list cannot hold (so nothing can match), the panel's
    // options cannot apply, or the pattern cannot be read. Nothing when the
    // pass can run.
    std::optional<MorePanel::Problem> problem;
};

// The search of `mode` for `typed` over the list in use, with the panel's
// options and the levels in `levels` (null: none to be had, or the panel is
// closed and nothing asks for them), and `listLevels` (null: not ready), read
// instead of `levels` when they are the list's in use: everything the pass
// needs, each worked out here and only here. Options that need levels over a
// list none of whose entries has one list nothing and say so in the status
// line.
SearchRequest searchRequest(SearchMode mode, const QString& typed, const ListChoice& lists, const MorePanel& more,
                            std::shared_ptr<const LevelIndex> levels,
                            std::shared_ptr<const ListLevels> listLevels = nullptr);

} // namespace vededa::window
