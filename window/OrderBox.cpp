#include "window/OrderBox.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

namespace vededa::window {

namespace {

// `text` in `width` pixels: whole if it fits, else shortened in the middle,
// apart from a closing note in brackets, kept whole.
QString fitted(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    const qsizetype noteAt = text.endsWith(QLatin1Char(')')) ? text.lastIndexOf(QLatin1String(" (")) : -1;
    if (noteAt <= 0)
        return metrics.elidedText(text, Qt::ElideMiddle, width);
    const QString note = text.mid(noteAt);
    const int room = std::max(0, width - metrics.horizontalAdvance(note));
    return metrics.elidedText(text.left(noteAt), Qt::ElideMiddle, room) + note;
}

} // namespace

OrderBox::OrderBox(QWidget* parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (isVisible())
            selectChosen();
    });
}

void OrderBox::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    selectChosen();
}

void OrderBox::selectChosen()
{
    view()->selectionModel()->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()),
                                              QItemSelectionModel::ClearAndSelect);
}

QString OrderBox::shownText(const QStyleOptionComboBox& option) const
{
    // Where the style draws the text: the edit field, less the icon and the
    // pixel it leaves either side (QCommonStyle's CE_ComboBoxLabel).
    const QRect room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    int width = room.width() - 2;
    if (!option.currentIcon.isNull())
        width -= option.iconSize.width() + 4;
    return fitted(option.currentText, fontMetrics(), width);
}

void OrderBox::paintEvent(QPaintEvent*)
{
    // As QComboBox paints itself, with the text fitted.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText(option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

} // namespace vededa::window
