// The tray app's costs that a user pays: opening the popover (first and later opens), and a
// stand-in panel that reads the item the way Plasma does (one GetAll per change signal), for
// bench/tray.sh to measure CPU and memory against the headless watcher.
#include "demo/demofeed.h"
#include "menubar/popoverwindow.h"
#include "menubar/statusitemcontroller.h"
#include "model/preferencekeys.h"
#include "platform/preferences.h"
#include "store/scorestore.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

QTextStream out(stdout);

qint64 residentKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

class Panel : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ yes)
    Q_PROPERTY(int ProtocolVersion READ version)

public:
    bool yes() const { return true; }
    int version() const { return 0; }
    int reads = 0;

public Q_SLOTS:
    void RegisterStatusNotifierItem(const QString& service) {
        m_service = service;
        for (const char* signal : {"NewIcon", "NewToolTip", "XAyatanaNewLabel"})
            QDBusConnection::sessionBus().connect(service, QStringLiteral("/StatusNotifierItem"),
                                                  QStringLiteral("org.kde.StatusNotifierItem"),
                                                  QString::fromLatin1(signal), this,
                                                  SLOT(changed()));
        changed();
    }
    void RegisterStatusNotifierHost(const QString&) {}
    void changed() {
        QDBusMessage call = QDBusMessage::createMethodCall(
            m_service, QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("GetAll"));
        call << QStringLiteral("org.kde.StatusNotifierItem");
        QDBusConnection::sessionBus().asyncCall(call);
        ++reads;
    }

private:
    QString m_service;
};

int panel(int seconds) {
    Panel panel;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &panel,
                       QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    if (!bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")))
        return 1;
    QTimer::singleShot(seconds * 1000, [&] {
        out << "panel reads of the item: " << panel.reads << Qt::endl;
        QCoreApplication::quit();
    });
    return QCoreApplication::exec();
}

// Time from show() until the popover's first frame is on screen.
qint64 openOnce(rl::StatusItemController& tray) {
    QElapsedTimer timer;
    timer.start();
    qint64 elapsed = -1;
    QEventLoop wait;
    tray.popover().show({});
    QObject::connect(tray.popover().view(), &QQuickWindow::frameSwapped, &wait, [&] {
        elapsed = timer.elapsed();
        wait.quit();
    });
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    wait.exec();
    return elapsed;
}

int popover() {
    QTemporaryDir dir;
    rl::Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
    rl::registerStandardDefaults(prefs);
    prefs.registerDefaults(rl::Demo::defaults());
    rl::StoreServices services{prefs};
    rl::ScoreStore store(services, std::make_shared<rl::DemoFeed>());
    rl::StatusItemController tray(store, prefs,
                                  {QDBusConnection::sessionBus(), QDBusConnection::sessionBus()});
    out << "RSS before the first open: " << residentKiB() / 1024 << " MB" << Qt::endl;
    out << "first open: " << openOnce(tray) << " ms" << Qt::endl;
    QList<qint64> later;
    for (int i = 0; i < 10; ++i) {
        tray.popover().close();
        QElapsedTimer pause;
        pause.start();
        while (pause.elapsed() < 350)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        later << openOnce(tray);
    }
    std::sort(later.begin(), later.end());
    out << "later opens (median of 10): " << later[later.size() / 2] << " ms" << Qt::endl;
    out << "RSS after: " << residentKiB() / 1024 << " MB" << Qt::endl;
    store.stopPolling();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == u"panel")
        return panel(arguments.value(2, QStringLiteral("60")).toInt());
    if (arguments.value(1) == u"popover")
        return popover();
    QTextStream(stderr) << "usage: rallyline-bench-tray panel SECONDS | popover\n";
    return 2;
}

#include "traybench.moc"
