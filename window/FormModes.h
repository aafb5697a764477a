#pragma once

#include "search/Modes.h"
#include "window/MorePanel.h"
#include "window/Unit1.h"

#include <QRect>

#include <array>

class QRadioButton;

namespace vededa::window {

// Where a mode's button sits: on the form itself, or on the More panel's
// first row, shown only with the panel.
enum class ShownOn { Form, MorePanel };

// One mode the window offers: its radio button (the form's member, its
// object name, its caption with its mnemonic, and its place in client
// pixels) and the search routine Find calls while that button is checked.
// Captions are drawn for Tahoma at 11 pixels; the form widens a button whose
// caption a fallback font makes wider.
struct FormMode {
    SearchMode mode;
    QRadioButton* TForm1::*button;
    const char* objectName;
    const char* caption;
    ShownOn shownOn;
    QRect geometry;
    void (TForm1::*routine)();
};

// The window's modes, in the order Find tests their buttons: the form's own
// in two columns, then the More panel's: two side by side on its first row,
// Phrases on the second, beside its word count. The
// form makes its buttons from here, Find dispatches by it, and the More panel
// is given its own modes from it.
inline constexpr int kPanelModesTop = MorePanel::rowTop(MorePanel::Row::Modes) + 2;
inline constexpr int kPhrasesTop = MorePanel::rowTop(MorePanel::Row::Phrases) + 2;
inline constexpr std::array kFormModes = {
    FormMode{SearchMode::Unscramble, &TForm1::Unscramble, "Unscramble", "Unscramble", ShownOn::Form,
             QRect(27, 65, 86, 17), &TForm1::unscramblew},
    FormMode{SearchMode::BeginsWith, &TForm1::BeginsWith, "BeginsWith", "Begins With ", ShownOn::Form,
             QRect(27, 88, 86, 17), &TForm1::beginsw},
    FormMode{SearchMode::Contains, &TForm1::Contains, "Contains", "Contains", ShownOn::Form, QRect(27, 111, 75, 17),
             &TForm1::containsw},
    FormMode{SearchMode::FillIn, &TForm1::FillIn, "FillIn", "Fill In", ShownOn::Form, QRect(131, 65, 59, 17),
             &TForm1::fillinw},
    FormMode{SearchMode::EndsWith, &TForm1::EndsWith, "EndsWith", "Ends With", ShownOn::Form, QRect(131, 88, 78, 17),
             &TForm1::endsw},
    FormMode{SearchMode::Words, &TForm1::Words, "Words", "&Words", ShownOn::MorePanel,
             QRect(27, kPanelModesTop, 86, 17), &TForm1::wordsw},
    FormMode{SearchMode::Pattern, &TForm1::Pattern, "Pattern", "&Pattern", ShownOn::MorePanel,
             QRect(131, kPanelModesTop, 78, 17), &TForm1::patternw},
    FormMode{SearchMode::Phrases, &TForm1::Phrases, "Phrases", "Ph&rases", ShownOn::MorePanel,
             QRect(27, kPhrasesTop, 86, 17), &TForm1::phrasesw},
};

// The button of `mode` on `form`; nothing for a mode the window does not
// offer.
inline QRadioButton* modeButton(const TForm1& form, SearchMode mode)
{
    for (const FormMode& row : kFormModes) {
        if (row.mode == mode)
            return form.*row.button;
    }
    return nullptr;
}

} // namespace vededa::window
