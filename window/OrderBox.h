#pragma once

#include <QComboBox>

namespace vededa::window {

// The More panel's drop-down of orders. Assistive technology is told its
// name (the label's, "Order") and, apart from it, the order chosen: Qt's own
// drop-down gives its value as its name on Linux, so that a screen reader
// would announce "As listed" where the spin boxes beside it are announced
// as "Shortest" and "Longest".
class OrderBox final : public QComboBox {
    Q_OBJECT

public:
    explicit OrderBox(QWidget* parent);
};

} // namespace vededa::window
