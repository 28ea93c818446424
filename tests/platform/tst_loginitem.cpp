#include "platform/loginitem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using namespace rl;

namespace {

// A string value as a desktop-entry reader takes it: the escapes \s, \n, \t, \r and \\, and
// nothing else after a backslash.
std::optional<QString> unescapeString(const QString& value) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != u'\\') {
            out += value[i];
            continue;
        }
        if (++i == value.size())
            return std::nullopt;
        switch (value[i].unicode()) {
        case u's':
            out += u' ';
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'\\':
            out += u'\\';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Field codes are expanded after unquoting: %% is a literal %, a letter makes a code, which a
// launcher with no files to pass drops; anything else after % is invalid.
std::optional<QString> expandFieldCodes(const QString& argument) {
    QString out;
    for (qsizetype i = 0; i < argument.size(); ++i) {
        if (argument[i] != u'%') {
            out += argument[i];
            continue;
        }
        if (++i == argument.size())
            return std::nullopt;
        if (argument[i] == u'%')
            out += u'%';
        else if (!argument[i].isLetter())
            return std::nullopt;
    }
    return out;
}

// The Exec key's command line: arguments split at spaces, an argument with a reserved character
// quoted in whole, and inside the quotes only ", `, $ and \ escaped with a backslash.
std::optional<QStringList> splitExec(const QString& line) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    QStringList arguments;
    QString current;
    bool inArgument = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == u' ') {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
        } else if (c == u'"') {
            if (inArgument)
                return std::nullopt;
            for (++i;; ++i) {
                if (i >= line.size())
                    return std::nullopt;
                if (line[i] == u'"')
                    break;
                if (line[i] == u'\\') {
                    if (++i >= line.size() || !QStringLiteral("\"`$\\").contains(line[i]))
                        return std::nullopt;
                }
                current += line[i];
            }
            if (i + 1 < line.size() && line[i + 1] != u' ')
                return std::nullopt;
            inArgument = true;
        } else if (reserved.contains(c)) {
            return std::nullopt;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments << current;
    QStringList expanded;
    for (const QString& argument : arguments) {
        const auto one = expandFieldCodes(argument);
        if (!one)
            return std::nullopt;
        expanded << *one;
    }
    return expanded;
}

// The argv a launcher starts from the entry's Exec line; nothing when a rule rejects it.
std::optional<QStringList> launchedArguments(const QByteArray& entry) {
    for (const QByteArray& line : entry.split('\n')) {
        if (!line.startsWith("Exec="))
            continue;
        const auto value = unescapeString(QString::fromUtf8(line.mid(5)));
        return value ? splitExec(*value) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

class TestLoginItem : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    LoginItem item(const QString& exec) const {
        return LoginItem(m_dir.filePath(QStringLiteral("autostart")),
                         QStringLiteral("rallyline.desktop"), exec);
    }

    void writeEntry(const QByteArray& text) const {
        QVERIFY(QDir().mkpath(m_dir.filePath(QStringLiteral("autostart"))));
        QFile file(item(QStringLiteral("rallyline")).path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

private Q_SLOTS:
    // The program's path comes back whole from the written entry, read by the standard's rules.
    void execRoundTrips_data() {
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "/usr/bin/rallyline";
        QTest::newRow("space") << "/home/a b/rallyline";
        QTest::newRow("dollar") << "/opt/$HOME/rallyline";
        QTest::newRow("backtick") << "/opt/`id`/rallyline";
        QTest::newRow("double quote") << "/opt/say \"hi\"/rallyline";
        QTest::newRow("backslash") << "/opt/back\\slash/rallyline";
        QTest::newRow("backslash before dollar") << "/opt/a\\$b/rallyline";
        QTest::newRow("percent") << "/opt/100%/rallyline";
        QTest::newRow("percent and a letter, unquoted") << "/opt/%d/rallyline";
        QTest::newRow("percent and a letter, quoted") << "/opt/my %f/rallyline";
        QTest::newRow("single quote") << "/opt/it's/rallyline";
        QTest::newRow("tab") << "/opt/a\tb/rallyline";
        QTest::newRow("newline") << "/opt/a\nb/rallyline";
    }
    void execRoundTrips() {
        QFETCH(QString, path);
        LoginItem entry = item(LoginItem::quoted(path));
        QVERIFY(entry.setEnabled(true));
        QFile file(entry.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        const auto arguments = launchedArguments(text);
        QVERIFY2(arguments.has_value(), text.constData());
        QCOMPARE(*arguments, QStringList{path});
        QVERIFY(entry.isEnabled());
    }

    // The desktop's own ways of switching an entry off count as off; only the main group counts.
    void switchedOffByTheDesktop_data() {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("plain") << QByteArray() << true;
        QTest::newRow("hidden") << QByteArray("Hidden=true\n") << false;
        QTest::newRow("not hidden") << QByteArray("Hidden=false\n") << true;
        QTest::newRow("GNOME switch off")
            << QByteArray("X-GNOME-Autostart-enabled=false\n") << false;
        QTest::newRow("GNOME switch off, spaced")
            << QByteArray("X-GNOME-Autostart-enabled = false\n") << false;
        QTest::newRow("GNOME switch on") << QByteArray("X-GNOME-Autostart-enabled=true\n") << true;
        QTest::newRow("another group")
            << QByteArray("[Desktop Action x]\nHidden=true\nX-GNOME-Autostart-enabled=false\n")
            << true;
    }
    void switchedOffByTheDesktop() {
        QFETCH(QByteArray, lines);
        QFETCH(bool, enabled);
        writeEntry("[Desktop Entry]\nType=Application\nExec=rallyline\n" + lines);
        QCOMPARE(item(QStringLiteral("rallyline")).isEnabled(), enabled);
        // Switching it on writes an entry that is on.
        QVERIFY(item(QStringLiteral("rallyline")).setEnabled(true));
        QVERIFY(item(QStringLiteral("rallyline")).isEnabled());
    }
};

QTEST_GUILESS_MAIN(TestLoginItem)
#include "tst_loginitem.moc"
