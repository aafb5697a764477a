#pragma once

#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

namespace vededa::testing_support {

// What a message box showed before the test closed it.
struct SeenBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::TextFormat textFormat = Qt::AutoText;
    bool hasParent = false;
};

// Stands in for the user in front of modal message boxes: while it lives,
// every modal QMessageBox that comes up is recorded and then dismissed with
// its OK button, so code that shows one and waits for it goes on.
class ModalBoxCatcher : public QObject {
public:
    ModalBoxCatcher();

    const QList<SeenBox>& boxes() const noexcept { return boxes_; }

private:
    void dismissShownBox();

    QTimer poll_;
    QList<SeenBox> boxes_;
};

} // namespace vededa::testing_support
