#pragma once

#include "search/Modes.h"
#include "search/SearchOptions.h"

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
// them with the More button: the Words mode, a blank tile, length bounds, an
// order, the word list, and searching as the user types. The controls are the form's own children, placed below its
// last row; the Words button is made with the form's other mode buttons, so that it joins their group. Closed, nothing
// here applies: the form is the classic one.
class MorePanel {
public:
    // How much taller the form grows to show the panel.
    static constexpr int kHeight = 132;
    // The panel's first row, in client pixels.
    static constexpr int kTop = 384;

    // Creates the More button (placed in the form's free space beside the mode
    // buttons) and the panel's controls, hidden. `words` is the Words mode
    // button; `fallback` the mode button checked instead when the panel
    // closes on Words.
    MorePanel(QWidget& form, QRadioButton& words, QRadioButton& fallback);

    bool isOpen() const noexcept { return open_; }
    // Shows or hides the panel, growing or shrinking the form downwards.
    void setOpen(bool open);

    // The options a search of `mode` runs with: none while the panel is
    // closed. The blank applies only in the modes that take one.
    SearchOptions options(SearchMode mode) const;
    // Why the options cannot apply to a search of `mode` (a ticked Blank
    // without its character, Shortest above Longest), and the control where
    // the user mends it; nothing when they can.
    struct Problem {
        QString text;
        QWidget* control = nullptr;
    };
    std::optional<Problem> problem(SearchMode mode) const;
    // The blank is offered only for the modes that take one.
    void modeChosen(SearchMode mode);

    // The Words button and the options, in the order Tab visits them.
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
    QComboBox* list = nullptr; // filled by ListChoice
    QCheckBox* asYouType = nullptr;

private:
    QWidget& form_;
    QRadioButton& words_;
    QRadioButton& fallback_;
    std::vector<QLabel*> labels_;
    bool open_ = false;
};

} // namespace vededa::window
