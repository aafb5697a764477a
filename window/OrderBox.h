#pragma once

#include <QComboBox>

class QPaintEvent;
class QShowEvent;
class QStyleOptionComboBox;

namespace vededa::window {

// The More panel's drop-downs (Order, List). Assistive technology is told
// what Qt tells it of any drop-down: its label (the buddy) as what labels it,
// the chosen item as its value, and its items as the children of its list.
// Qt keeps that list's selection for its popup alone; here, while the
// drop-down is shown, it follows the chosen item, so that the item read as
// chosen is the one selected (the list itself is made only then, not at
// start, as Qt makes it only for its popup or a screen reader). Closed,
// the drop-down shows the chosen item's text, shortened in the middle where it
// does not fit; a closing note in brackets (a list's number of entries,
// "loading...") stays whole.
class OrderBox final : public QComboBox {
    Q_OBJECT

public:
    explicit OrderBox(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // What the closed drop-down shows of the chosen item.
    QString shownText(const QStyleOptionComboBox& option) const;
    void selectChosen();
};

} // namespace vededa::window
