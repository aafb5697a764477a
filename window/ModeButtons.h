#pragma once

#include "search/Modes.h"

#include <QRect>

#include <array>

namespace vededa::window {

// Where the window offers a mode: its radio button's object name, caption and
// place (client pixels). Captions are drawn for Tahoma at 11 pixels; the form
// widens a button whose caption a fallback font makes wider.
struct ModeButtonPlace {
    SearchMode mode;
    const char* objectName;
    const char* caption;
    QRect geometry;
};

// The window's mode buttons, in the order the Find command tests them: the
// classic five, then the two the More panel adds, side by side on its first
// row.
inline constexpr std::array kModeButtons = {
    ModeButtonPlace{SearchMode::Unscramble, "Unscramble", "Unscramble", QRect(27, 65, 86, 17)},
    ModeButtonPlace{SearchMode::BeginsWith, "BeginsWith", "Begins With ", QRect(27, 88, 86, 17)},
    ModeButtonPlace{SearchMode::Contains, "Contains", "Contains", QRect(27, 111, 75, 17)},
    ModeButtonPlace{SearchMode::FillIn, "FillIn", "Fill In", QRect(131, 65, 59, 17)},
    ModeButtonPlace{SearchMode::EndsWith, "EndsWith", "Ends With", QRect(131, 88, 78, 17)},
    ModeButtonPlace{SearchMode::Words, "Words", "&Words", QRect(27, 386, 86, 17)},
    ModeButtonPlace{SearchMode::Pattern, "Pattern", "&Pattern", QRect(131, 386, 78, 17)},
};

} // namespace vededa::window
