#pragma once

#include <QComboBox>

class QPaintEvent;
class QStyleOptionComboBox;

namespace vededa::window {

// The More panel's drop-downs (Order, List). Assistive technology is told
// what Qt tells it of any drop-down: its label (the buddy) as what labels it,
// the chosen item as its value, and its items as the children of its list.
// Qt keeps that list's selection for its popup alone; here it follows the
// chosen item, so that the item read as chosen is the one selected. Closed,
// the drop-down shows the chosen item's text, shortened in the middle where it
// does not fit; a closing note in brackets (a list's number of entries,
// "loading...") stays whole.
class OrderBox final : public QComboBox {
    Q_OBJECT

public:
    explicit OrderBox(QWidget* parent);

    // What the closed drop-down shows of the chosen item.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString shownText(const QStyleOptionComboBox& option) const;
};

} // namespace vededa::window
