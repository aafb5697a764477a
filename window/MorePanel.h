#pragma once

#include "search/Modes.h"
#include "search/SearchOptions.h"
#include "window/ListText.h"

#include <QString>

#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QWidget;

namespace vededa::window {

// The solver's options under the form, shown only while the user has opened
// them with the More button: the Words, Pattern and Phrases modes (with how
// many words a phrase may have), a blank tile, searching as the user types,
// length bounds, the letters a word must have and those it must lack, the
// word a phrase must hold, an order and the word list. The controls are the
// form's own children, placed below its last row; the panel's mode buttons
// are made with the form's other mode buttons, so that they join their
// group. Closed, nothing here applies: the form is the classic one.
class MorePanel {
public:
    // The panel's rows, top to bottom; Tab visits them in this order. A row
    // added here moves those below it and makes the panel taller; List
    // stays last.
    enum class Row { Modes, Phrases, Blank, Bounds, Has, Lacks, With, Order, Common, List, Count };
    // The panel's first row, in client pixels, and the step between rows.
    static constexpr int kTop = 384;
    static constexpr int kRowHeight = 25;
    static constexpr int rowTop(Row row) noexcept { return kTop + static_cast<int>(row) * kRowHeight; }
    // How much taller the form grows to show the panel: its rows and a margin
    // above the status line.
    static constexpr int kHeight = static_cast<int>(Row::Count) * kRowHeight + 7;

    // Creates the More button (placed in the form's free space beside the mode
    // buttons) and the panel's controls, hidden. `modes` are the panel's own
    // mode buttons (Words, Pattern, Phrases: the rows of the form's table of modes
    // shown on the panel), placed by the form; `fallback` the mode button
    // checked instead when the panel closes on one of them.
    MorePanel(QWidget& form, std::vector<QRadioButton*> modes, QRadioButton& fallback);

    bool isOpen() const noexcept { return open_; }
    // Shows or hides the panel, growing or shrinking the form downwards.
    void setOpen(bool open);

    // The options a search of `mode` runs with over a list in `encoding`:
    // none while the panel is closed. The blank applies only in the modes
    // that take one. Has and Lacks are trimmed as Find trims the query and
    // encoded as the list is; a character of Lacks the list cannot hold is in
    // no entry, so it is left out. Phrases alone take the word count (given
    // only when it is not the search's own default, as the command line
    // gives none without --words) and With, trimmed and encoded so too.
    // Nothing when no entry can keep the options: Has or With holds a
    // character the list cannot hold.
    std::optional<SearchOptions> options(SearchMode mode, ListEncoding encoding) const;
    // Why the options cannot apply to a search of `mode` (a ticked Blank
    // without its character, Shortest above Longest), and the control where
    // the user mends it; nothing when they can. Find says these in an error
    // box. (What compiling the query finds, a character both in Has and in
    // Lacks or a pattern that cannot be read, is the search's own answer,
    // said in the status line: see searchRequest.)
    struct Problem {
        QString text;
        QWidget* control = nullptr;
        bool inErrorBox = true;
    };
    std::optional<Problem> problem(SearchMode mode) const;
    // The blank is offered only for the modes that take one, the word count
    // and With only for Phrases.
    void modeChosen(SearchMode mode);

    // Whether the level table could be had (WordLevels.h): without it,
    // Commonest first and How common are greyed out, their tooltip saying
    // why (`problem`, loadLevelTable's message).
    void offerLevels(const QString& problem);

    // The panel's mode buttons and the options, in the order Tab visits
    // them: row by row.
    std::vector<QWidget*> controls() const;
    // Whether a search follows every change (LiveSearch): ticked, and only
    // while the panel is open.
    bool searchesAsYouType() const;

    QToolButton* toggle = nullptr;
    QCheckBox* blank = nullptr;
    QLineEdit* blankCharacter = nullptr;
    QSpinBox* shortest = nullptr;
    QSpinBox* longest = nullptr;
    QComboBox* order = nullptr;
    // How common a word must be: any word, or at most one of a few levels.
    QComboBox* common = nullptr;
    QComboBox* list = nullptr; // filled by ListChoice
    QCheckBox* asYouType = nullptr;
    QLineEdit* has = nullptr;
    QLineEdit* lacks = nullptr;
    // Phrases: at most this many words in a phrase, and the word one must hold.
    QSpinBox* phraseWords = nullptr;
    QLineEdit* with = nullptr;

private:
    QWidget& form_;
    std::vector<QRadioButton*> modes_;
    QRadioButton& fallback_;
    std::vector<QLabel*> labels_;
    // Greyed out with the controls they name.
    QLabel* phraseWordsLabel_ = nullptr;
    QLabel* withLabel_ = nullptr;
    QLabel* commonLabel_ = nullptr;
    bool open_ = false;
};

} // namespace vededa::window
