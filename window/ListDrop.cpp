#include "window/ListDrop.h"

#include <QChildEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace vededa::window {

ListDrop::ListDrop(QWidget& window, std::function<void(const std::filesystem::path&)> take) : take_(std::move(take))
{
    window.setAcceptDrops(true);
    watch(window);
}

void ListDrop::watch(QWidget& widget)
{
    widget.installEventFilter(this);
    for (QWidget* inside : widget.findChildren<QWidget*>())
        inside->installEventFilter(this);
}

bool ListDrop::answered(QDropEvent& drag, std::filesystem::path* file)
{
    const QMimeData* const data = drag.mimeData();
    if (data == nullptr || !data->hasUrls())
        return false;
    const QList<QUrl> urls = data->urls();
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            return false; // a web address is text
    }
    const Qt::DropActions possible = drag.possibleActions();
    if (urls.size() != 1 || !(possible & (Qt::CopyAction | Qt::LinkAction))) {
        drag.ignore();
        return true;
    }
    drag.setDropAction(possible & Qt::CopyAction ? Qt::CopyAction : Qt::LinkAction);
    drag.accept();
    if (file != nullptr)
        *file = std::filesystem::path(urls.front().toLocalFile().toStdU16String());
    return true;
}

bool ListDrop::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildPolished:
        if (QObject* const child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType())
            watch(*static_cast<QWidget*>(child));
        return false;
    case QEvent::DragEnter:
    case QEvent::DragMove: return answered(*static_cast<QDropEvent*>(event), nullptr);
    case QEvent::Drop: {
        std::filesystem::path file;
        if (!answered(*static_cast<QDropEvent*>(event), &file))
            return false;
        if (event->isAccepted())
            take_(file);
        return true;
    }
    default: return QObject::eventFilter(watched, event);
    }
}

} // namespace vededa::window
