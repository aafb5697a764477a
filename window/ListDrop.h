#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <utility>

class QDropEvent;
class QEvent;
class QWidget;

namespace vededa::window {

// A local file dropped anywhere on a window is taken as its word list: on the
// window itself and on every control in it, the text fields included. A text
// field would otherwise take the drag first and type the file's
// "file:///..." address into itself (in Has, a silent filter). Text dropped on
// a field that takes text stays text, and so does a web address. Several files
// at once are refused, since one list is searched at a time. The file is only
// read, so the drop is a copy, never a move.
class ListDrop : public QObject {
public:
    // `take` is handed the dropped file. Watches the window for as long as
    // this lives.
    ListDrop(QWidget& window, std::function<void(const std::filesystem::path&)> take);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Watches `widget` and everything in it; a control added later is
    // watched once it is polished, before it is first shown.
    void watch(QWidget& widget);
    // Accepts or refuses the drag as a list; false when it is no file drag.
    static bool answered(QDropEvent& drag, std::filesystem::path* file);

    std::function<void(const std::filesystem::path&)> take_;
};

} // namespace vededa::window
