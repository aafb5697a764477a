// The real vededa program read as a screen reader (Orca) reads it: over
// AT-SPI, the accessibility bus of Linux desktops, on an X server (Xvfb) and
// a session bus of its own. Each drop-down is a combo box labelled by its
// label, telling which item is chosen, with its items to browse; the More
// panel is opened as a screen reader's user opens it, through the button's
// action.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

namespace {

constexpr int kWaitMs = 60'000;
// For one call's answer: the program answers at once, or not at all.
constexpr int kCallMs = 5'000;
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
// AT-SPI's relation "labelled by" and state "selected" (AtspiRelationType,
// AtspiStateType).
constexpr uint kLabelledBy = 2;
constexpr uint kSelected = 23;

// An object on the accessibility bus: the program's bus name and the path.
struct Reference {
    QString service;
    QDBusObjectPath path;
};

// A relation and the objects it leads to.
struct Relation {
    uint type = 0;
    QList<Reference> targets;
};

} // namespace

Q_DECLARE_METATYPE(Reference)
Q_DECLARE_METATYPE(Relation)

namespace {

QDBusArgument& operator<<(QDBusArgument& out, const Reference& reference)
{
    out.beginStructure();
    out << reference.service << reference.path;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Reference& reference)
{
    in.beginStructure();
    in >> reference.service >> reference.path;
    in.endStructure();
    return in;
}

QDBusArgument& operator<<(QDBusArgument& out, const Relation& relation)
{
    out.beginStructure();
    out << relation.type << relation.targets;
    out.endStructure();
    return out;
}

const QDBusArgument& operator>>(const QDBusArgument& in, Relation& relation)
{
    in.beginStructure();
    in >> relation.type >> relation.targets;
    in.endStructure();
    return in;
}

// One accessible object as a screen reader sees it.
struct Seen {
    Reference reference;
    QString role;
    QString name;
    QList<Reference> labelledBy;
    bool selected = false;
    QList<Reference> children;
};

} // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void everyDropDownIsLabelledAndTellsItsChoiceAndItsItems();

private:
    bool start(QProcess& process, const QString& name, const QStringList& arguments,
               const QProcessEnvironment& environment);
    QDBusMessage call(const Reference& at, const QString& interface, const QString& method,
                      const QVariantList& arguments = {});
    std::optional<Seen> see(const Reference& at);
    // `from` and every object under it, depth first.
    void walk(const Reference& from, const std::function<void(const Seen&)>& each);
    std::optional<Reference> programRoot();

    QTemporaryDir folder_;
    QProcess xserver_;
    QProcess sessionBus_;
    QProcess vededa_;
    std::optional<QDBusConnection> bus_;
};

bool ScreenReaderTest::start(QProcess& process, const QString& name, const QStringList& arguments,
                             const QProcessEnvironment& environment)
{
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        return false;
    process.setProcessEnvironment(environment);
    process.start(path, arguments);
    return process.waitForStarted(kWaitMs);
}

void ScreenReaderTest::initTestCase()
{
    qDBusRegisterMetaType<Reference>();
    qDBusRegisterMetaType<QList<Reference>>();
    qDBusRegisterMetaType<Relation>();
    qDBusRegisterMetaType<QList<Relation>>();
    QVERIFY(folder_.isValid());
    // The accessibility bus's socket goes under XDG_RUNTIME_DIR: one of this
    // run's own, apart from any other run's or desktop's.
    const QString runtime = folder_.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(runtime));
    QVERIFY(QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));

    // -displayfd: the server picks a free display and prints its number.
    if (!start(xserver_, QStringLiteral("Xvfb"),
               {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24"),
                QStringLiteral("-nolisten"), QStringLiteral("tcp")},
               environment))
        QFAIL("needs Xvfb (scripts/install-deps.sh installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(xserver_.canReadLine(), kWaitMs);
    const QString display = QStringLiteral(":") + QString::fromLatin1(xserver_.readLine().trimmed());

    // The session bus starts the accessibility bus (at-spi-bus-launcher) and
    // its registry when the program asks for them, as on a desktop.
    if (!start(sessionBus_, QStringLiteral("dbus-daemon"),
               {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")},
               environment))
        QFAIL("needs dbus-daemon (scripts/install-deps.sh installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(sessionBus_.canReadLine(), kWaitMs);
    const QString sessionAddress = QString::fromLatin1(sessionBus_.readLine().trimmed());
    QDBusConnection session = QDBusConnection::connectToBus(sessionAddress, QStringLiteral("session"));
    QVERIFY2(session.isConnected(), qPrintable(session.lastError().message()));
    const QDBusMessage address
        = session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                      QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")));
    QVERIFY2(address.type() == QDBusMessage::ReplyMessage,
             qPrintable(QStringLiteral("no accessibility bus (at-spi2-core; scripts/install-deps.sh installs it): ")
                        + address.errorMessage()));
    bus_.emplace(QDBusConnection::connectToBus(address.arguments().front().toString(), QStringLiteral("a11y")));
    QVERIFY2(bus_->isConnected(), qPrintable(bus_->lastError().message()));

    // The program, told the accessibility bus is wanted (a desktop says so
    // when a screen reader runs).
    const QString list = folder_.filePath(QStringLiteral("wordlist.txt"));
    QFile file(list);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("act\nCat\ncats\n") == 13);
    file.close();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), sessionAddress);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    vededa_.setProcessEnvironment(environment);
    vededa_.start(QStringLiteral(VEDEDA_PATH), {list});
    QVERIFY(vededa_.waitForStarted(kWaitMs));
}

void ScreenReaderTest::cleanupTestCase()
{
    for (QProcess* process : {&vededa_, &sessionBus_, &xserver_}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(kWaitMs))
            process->kill();
    }
}

QDBusMessage ScreenReaderTest::call(const Reference& at, const QString& interface, const QString& method,
                                    const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(at.service, at.path.path(), interface, method);
    message.setArguments(arguments);
    return bus_->call(message, QDBus::Block, kCallMs);
}

std::optional<Seen> ScreenReaderTest::see(const Reference& at)
{
    Seen seen{at, {}, {}, {}, false, {}};
    const QDBusMessage role = call(at, kAccessible, QStringLiteral("GetRoleName"));
    const QDBusMessage name = call(at, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                   {kAccessible, QStringLiteral("Name")});
    const QDBusMessage relations = call(at, kAccessible, QStringLiteral("GetRelationSet"));
    const QDBusMessage state = call(at, kAccessible, QStringLiteral("GetState"));
    const QDBusMessage children = call(at, kAccessible, QStringLiteral("GetChildren"));
    for (const QDBusMessage* reply : {&role, &name, &relations, &state, &children}) {
        if (reply->type() != QDBusMessage::ReplyMessage || reply->arguments().isEmpty())
            return std::nullopt;
    }
    seen.role = role.arguments().front().toString();
    seen.name = qvariant_cast<QDBusVariant>(name.arguments().front()).variant().toString();
    for (const Relation& relation : qdbus_cast<QList<Relation>>(relations.arguments().front())) {
        if (relation.type == kLabelledBy)
            seen.labelledBy += relation.targets;
    }
    const QList<uint> words = qdbus_cast<QList<uint>>(state.arguments().front());
    seen.selected = !words.isEmpty() && (words.front() & (1U << kSelected)) != 0;
    seen.children = qdbus_cast<QList<Reference>>(children.arguments().front());
    return seen;
}

void ScreenReaderTest::walk(const Reference& from, const std::function<void(const Seen&)>& each)
{
    const std::optional<Seen> seen = see(from);
    if (!seen)
        return;
    each(*seen);
    for (const Reference& child : seen->children)
        walk(child, each);
}

// The program's application object: the one whose window has its title.
std::optional<Reference> ScreenReaderTest::programRoot()
{
    const QDBusMessage names = bus_->call(
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                       QStringLiteral("org.freedesktop.DBus"), QStringLiteral("ListNames")));
    if (names.arguments().isEmpty())
        return std::nullopt;
    for (const QString& service : names.arguments().front().toStringList()) {
        if (!service.startsWith(QLatin1Char(':')))
            continue;
        const Reference root{service, QDBusObjectPath(kRoot)};
        const std::optional<Seen> application = see(root);
        if (!application)
            continue;
        for (const Reference& window : application->children) {
            const std::optional<Seen> frame = see(window);
            if (frame && frame->name == QLatin1String("Vededa Rado Riri. v1.0"))
                return root;
        }
    }
    return std::nullopt;
}

void ScreenReaderTest::everyDropDownIsLabelledAndTellsItsChoiceAndItsItems()
{
    std::optional<Reference> root;
    QTRY_VERIFY_WITH_TIMEOUT((root = programRoot()).has_value(), kWaitMs);

    // Opened through the More button's own action.
    std::optional<Reference> more;
    walk(*root, [&more](const Seen& seen) {
        if (seen.name == QLatin1String("More"))
            more = seen.reference;
    });
    QVERIFY(more.has_value());
    const QDBusMessage pressed
        = call(*more, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {QVariant(0)});
    QVERIFY2(pressed.type() == QDBusMessage::ReplyMessage, qPrintable(pressed.errorMessage()));

    // Each drop-down: its label, what it says is chosen, and its items.
    struct DropDown {
        QString label;
        QString name;
        QStringList items;
        QStringList selected;
    };
    QList<DropDown> dropDowns;
    const auto read = [&] {
        dropDowns.clear();
        walk(*root, [&](const Seen& seen) {
            if (seen.role != QLatin1String("combo box"))
                return;
            DropDown dropDown{{}, seen.name, {}, {}};
            for (const Reference& label : seen.labelledBy) {
                if (const std::optional<Seen> labelSeen = see(label))
                    dropDown.label = labelSeen->name;
            }
            for (const Reference& child : seen.children) {
                const std::optional<Seen> list = see(child);
                if (!list || list->role != QLatin1String("list"))
                    continue;
                for (const Reference& entry : list->children) {
                    if (const std::optional<Seen> item = see(entry); item && item->role == QLatin1String("list item")) {
                        dropDown.items << item->name;
                        if (item->selected)
                            dropDown.selected << item->name;
                    }
                }
            }
            dropDowns << dropDown;
        });
        // The List drop-down is filled once the panel has opened.
        return dropDowns.size() >= 3
            && std::all_of(dropDowns.begin(), dropDowns.end(), [](const DropDown& d) { return d.items.size() >= 2; });
    };
    QTRY_VERIFY2_WITH_TIMEOUT(read(), "fewer than three drop-downs with their items", kWaitMs / 3);

    QStringList labels;
    for (const DropDown& dropDown : dropDowns) {
        labels << dropDown.label;
        // One item chosen, and the drop-down named by it, as Qt names every
        // drop-down on Linux (a screen reader says: "Order, combo box, As listed").
        QCOMPARE(dropDown.selected, QStringList{dropDown.name});
        QVERIFY2(dropDown.items.contains(dropDown.name), qPrintable(dropDown.label));
        if (dropDown.label == QLatin1String("Order"))
            QCOMPARE(dropDown.items, (QStringList{"As listed", "Longest first", "A to Z", "Commonest first"}));
        if (dropDown.label == QLatin1String("How common"))
            QCOMPARE(dropDown.items,
                     (QStringList{"Any word", "Very common", "Common", "Everyday", "Less common", "Rare"}));
        if (dropDown.label == QLatin1String("List")) {
            QCOMPARE(dropDown.items.front(), QStringLiteral("wordlist.txt (3)"));
            QCOMPARE(dropDown.items.back(), QStringLiteral("Other..."));
            QCOMPARE(dropDown.name, QStringLiteral("wordlist.txt (3)"));
        }
    }
    QVERIFY2(labels.contains(QStringLiteral("Order")) && labels.contains(QStringLiteral("How common"))
                 && labels.contains(QStringLiteral("List")),
             qPrintable(labels.join(QStringLiteral(", "))));
}

QTEST_GUILESS_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
