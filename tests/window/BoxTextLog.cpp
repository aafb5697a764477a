// A Qt plugin for the process tests: loaded into the real, unchanged program
// when QT_QPA_GENERIC_PLUGINS names it (its folder on QT_PLUGIN_PATH), it
// writes the text of every message box the program shows to standard error,
// as "message box: TEXT", so that a test can read what the program said to
// the user, which it cannot read off the screen.

#include <QCoreApplication>
#include <QEvent>
#include <QGenericPlugin>
#include <QVariant>

#include <cstdio>

namespace {

class BoxTextLog : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->inherits("QMessageBox")) {
            const QByteArray text = watched->property("text").toString().toUtf8();
            std::fprintf(stderr, "message box: %s\n", text.constData());
            std::fflush(stderr);
        }
        return false;
    }
};

} // namespace

class BoxTextLogPlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "BoxTextLog.json")

public:
    QObject* create(const QString& key, const QString&) override
    {
        if (key.compare(QStringLiteral("vededaboxtextlog"), Qt::CaseInsensitive) != 0)
            return nullptr;
        // Qt keeps the object until the application ends; as a filter of the
        // application it sees the events of every widget.
        auto* log = new BoxTextLog;
        QCoreApplication::instance()->installEventFilter(log);
        return log;
    }
};

#include "BoxTextLog.moc"
