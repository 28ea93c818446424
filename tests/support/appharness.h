#pragma once

#include "support/fakepanel.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <memory>

namespace rl::test {

// The real program as a user's session runs it, inside the private session the test runs in
// (x-session.sh: its X server, buses and XDG folders): its preferences written first, the
// services it talks to replaced by addresses on 127.0.0.1, and what the user sees read the way
// the desktop reads it.
struct AppSetup {
    QString espnBase;
    QString liveTennisBase;
    QVariantMap preferences; // written to the app's own file before it starts
};

// The app's preferences file, where Preferences(PreferencesDomain) keeps it.
inline QString appPreferencesFile() {
    return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Rallyline/Rallyline.conf");
}

inline void writeAppPreferences(const QVariantMap& values) {
    QFile::remove(appPreferencesFile());
    QSettings settings(appPreferencesFile(), QSettings::IniFormat);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        settings.setValue(it.key(), it.value());
    settings.sync();
}

inline QProcessEnvironment appEnvironment(const AppSetup& setup) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RALLYLINE_ESPN_BASE"), setup.espnBase);
    env.insert(QStringLiteral("RALLYLINE_LIVE_TENNIS_BASE"), setup.liveTennisBase);
    env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
    // The app runs for minutes: the test is about what it shows and whether it survives, and
    // leak checks with full stacks would slow every allocation (ASan still stops it on a fault).
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    return env;
}

// `rallyline --print --json` started beside the running app, on the same preferences, keyring
// and services; read with result() once it has ended.
class PrintRun {
public:
    PrintRun(const QString& executable, const AppSetup& setup) {
        QProcessEnvironment env = appEnvironment(setup);
        env.remove(QStringLiteral("DISPLAY"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(executable, {QStringLiteral("--print"), QStringLiteral("--json")});
    }
    ~PrintRun() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // Exit code (-1 if it did not end within `timeout`, -2 if it crashed) and the printed
    // document.
    std::pair<int, QJsonObject> result(int timeout = 90000) {
        // Perhaps already ended while the test's event loop ran.
        if (m_process.state() != QProcess::NotRunning && !m_process.waitForFinished(timeout)) {
            qWarning() << "rallyline --print still runs; its standard error:"
                       << m_process.readAllStandardError();
            return {-1, {}};
        }
        if (m_process.exitStatus() != QProcess::NormalExit)
            return {-2, {}};
        return {m_process.exitCode(),
                QJsonDocument::fromJson(m_process.readAllStandardOutput()).object()};
    }

private:
    QProcess m_process;
};

// The tray app, running until this object goes.
class AppUnderTest {
public:
    AppUnderTest(const QString& executable, const AppSetup& setup) {
        writeAppPreferences(setup.preferences);
        m_process.setProcessEnvironment(appEnvironment(setup));
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(executable, QStringList());
    }
    ~AppUnderTest() {
        m_process.terminate();
        if (!m_process.waitForFinished(15000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }

    bool isRunning() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

// The visible windows titled "Rallyline" (the popover, or the app's own window), as xdotool
// finds them.
inline QList<WId> rallylineWindows() {
    QProcess search;
    search.start(QStringLiteral("xdotool"),
                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                  QStringLiteral("--name"), QStringLiteral("^Rallyline$")});
    search.waitForFinished();
    QList<WId> windows;
    for (const QByteArray& line : search.readAllStandardOutput().split('\n')) {
        if (!line.trimmed().isEmpty())
            windows << WId(line.trimmed().toULongLong());
    }
    return windows;
}

// Whether the top of the window, where the popover's header is, shows the orange warning sign
// that stands for a failed refresh (nothing else there is orange), as the screen shows it.
inline bool showsWarningSign(WId window) {
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(window).toImage();
    for (int y = 0; y < std::min(image.height(), 56); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 225 && c.green() > 115 && c.green() < 180 && c.blue() < 70)
                return true;
        }
    }
    return false;
}

} // namespace rl::test
