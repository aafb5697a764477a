#pragma once

#include <functional>

#include <QApplication>
#include <QIcon>
#include <QString>

class QWidget;

namespace vededa::window {

// The program's title: the caption of the main window and of every message box.
inline constexpr char kApplicationTitle[] = "Vededa Rado Riri. v1.0";

inline QString applicationTitle()
{
    return QString::fromLatin1(kApplicationTitle);
}

// The program's icon in every size drawn for it.
QIcon applicationIcon();

// What the application object needs before any window is created: the title
// (so that even the missing-list message carries it) and the Tahoma font.
// Call it right after constructing the QApplication.
void setUpApplication();

// Gives the application its icon, unless it has one already.
void setUpApplicationIcon();
// ...once `window` has been painted for the first time: decoding eight
// images is not worth keeping the first look at the window waiting.
void setIconAfterFirstPaint(QWidget& window);
// Runs `work` once `window`'s first paint has been put on the screen.
void runAfterFirstPaint(QWidget& window, std::function<void()> work);

} // namespace vededa::window
