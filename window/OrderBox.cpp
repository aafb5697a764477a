/*
 * Gives the drop-down an accessibility interface that reports the current choice as its value,
 * apart from its name. The first OrderBox constructed registers a factory with QAccessible, which
 * calls it when an interface for an object is wanted.
 */
#include "window/OrderBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>

namespace vededa::window {

namespace {

class AccessibleOrderBox final : public QAccessibleWidget {
public:
    explicit AccessibleOrderBox(QWidget* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return box().currentText();
        // The name is the control's accessible name.
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = box().view()->isVisible();
        return state;
    }

    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        // Pressing and showing the menu both open the list of choices.
        if (action == showMenuAction() || action == pressAction())
            box().showPopup();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    QComboBox& box() const { return *static_cast<QComboBox*>(widget()); }
};

QAccessibleInterface* orderBoxAccessible(const QString& className, QObject* object)
{
    // The comparison relies on Q_OBJECT in OrderBox: without it, staticMetaObject would be the one
    // inherited from QComboBox, and plain combo boxes would match too.
    if (className == QLatin1String(OrderBox::staticMetaObject.className()) && object->isWidgetType())
        return new AccessibleOrderBox(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

OrderBox::OrderBox(QWidget* parent) : QComboBox(parent)
{
    // A static local is initialized once, so further boxes do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(orderBoxAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace vededa::window
