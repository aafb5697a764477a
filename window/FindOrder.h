#pragma once

#include "search/Modes.h"
#include "window/Unit1.h"

#include <array>

class QRadioButton;

namespace vededa::window {

// The Find command's dispatch table: each mode button with the search routine
// Find runs when it is checked, in the order Find tests them.
struct FindDispatch {
    vededa::SearchMode mode;
    QRadioButton* TForm1::*button;
    void (TForm1::*routine)();
};
inline constexpr std::array kFindOrder = {
    FindDispatch{vededa::SearchMode::Unscramble, &TForm1::Unscramble, &TForm1::unscramblew},
    FindDispatch{vededa::SearchMode::BeginsWith, &TForm1::BeginsWith, &TForm1::beginsw},
    FindDispatch{vededa::SearchMode::Contains, &TForm1::Contains, &TForm1::containsw},
    FindDispatch{vededa::SearchMode::FillIn, &TForm1::FillIn, &TForm1::fillinw},
    FindDispatch{vededa::SearchMode::EndsWith, &TForm1::EndsWith, &TForm1::endsw},
    FindDispatch{vededa::SearchMode::Words, &TForm1::Words, &TForm1::wordsw},
};

} // namespace vededa::window
