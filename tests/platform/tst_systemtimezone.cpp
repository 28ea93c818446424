/*
 * Checks how the system's time zone is found from a localtime link and a timezone file, and how
 * changes to them are followed. The files live in a temporary folder that init() empties of both,
 * so each row creates just what it needs. One test calls the reading function directly; the other
 * passes it in wrapped with a counter, to prove that the zone is read once and kept until a file
 * changes.
 */
#include "platform/systemtimezone.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace rl;

namespace {

QString zoneinfo(const QString& id) {
    return QStringLiteral("/usr/share/zoneinfo/") + id;
}

// Replaced as timedatectl and package scripts do: a new link or file renamed over the old.
void replaceLink(const QString& path, const QString& target) {
    // The new link is made beside the old one, so the rename stays within one file system and
    // swaps them in a single step. The path is never missing in between.
    const QString next = path + QStringLiteral(".new");
    QFile::remove(next);
    QVERIFY(QFile::link(target, next));
    QVERIFY(::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()) ==
            0);
}

// Unlike replaceLink(), this keeps the same file and changes its contents. The text is flushed and
// the file closed when the QFile goes out of scope.
void writeFile(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

} // namespace

// The zone files in a temporary folder stand in for /etc; TZ is unset, as on a desktop.
class TestSystemTimeZone : public QObject {
    Q_OBJECT

    QByteArray m_tz;
    QTemporaryDir m_dir;
    SystemTimeZone::Files m_files;

private Q_SLOTS:
    void initTestCase() {
        m_tz = qgetenv("TZ");
        // A TZ variable would take precedence over the system's files in Qt's own idea of the
        // local zone.
        qunsetenv("TZ");
        QVERIFY(QTimeZone::isTimeZoneIdAvailable("Europe/Paris"));
        m_files = {m_dir.filePath(QStringLiteral("localtime")),
                   m_dir.filePath(QStringLiteral("timezone"))};
    }
    void cleanupTestCase() { qputenv("TZ", m_tz); }
    void init() {
        // Removes the link itself, not the zone file it points to.
        QFile::remove(m_files.localtime);
        QFile::remove(m_files.timezone);
    }

    void readsTheNamedZone_data() {
        QTest::addColumn<QString>("link"); // where localtime points; empty: no link
        QTest::addColumn<QByteArray>("timezone");
        QTest::addColumn<QByteArray>("zone");
        QTest::newRow("link") << zoneinfo("Europe/Paris") << QByteArray()
                              << QByteArray("Europe/Paris");
        QTest::newRow("link wins")
            << zoneinfo("Asia/Tokyo") << QByteArray("Europe/Paris\n") << QByteArray("Asia/Tokyo");
        // Seen from the temporary folder this target need not exist, so the name has to come from
        // the link's path, not from the file behind it.
        QTest::newRow("relative link") << "../usr/share/zoneinfo/America/New_York" << QByteArray()
                                       << QByteArray("America/New_York");
        QTest::newRow("timezone file")
            << QString() << QByteArray("Australia/Perth\n") << QByteArray("Australia/Perth");
        // A link whose zone is unknown doesn't end the search: the timezone file is asked next,
        // and its trailing newline is not part of the name.
        QTest::newRow("unknown name in the link, timezone file")
            << zoneinfo("Nowhere/Atlantis") << QByteArray("Europe/Paris\n")
            << QByteArray("Europe/Paris");
    }
    void readsTheNamedZone() {
        QFETCH(QString, link);
        QFETCH(QByteArray, timezone);
        QFETCH(QByteArray, zone);
        if (!link.isEmpty())
            QVERIFY(QFile::link(link, m_files.localtime));
        if (!timezone.isEmpty())
            writeFile(m_files.timezone, timezone);
        QCOMPARE(SystemTimeZone::read(m_files).id(), zone);
    }

    // Read once however often it is asked; read again, and announced, when the files change.
    void followsTheFilesAndNothingElse_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("link replaced") << "link";
        QTest::newRow("timezone file written in place") << "timezone";
    }
    void followsTheFilesAndNothingElse() {
        QFETCH(QString, change);
        if (change == u"link")
            QVERIFY(QFile::link(zoneinfo("Europe/Paris"), m_files.localtime));
        else
            writeFile(m_files.timezone, "Europe/Paris\n");
        int reads = 0;
        const SystemTimeZone::Files files = m_files;
        // The reader is handed in, so each real read passes through the counter. It holds its own
        // copy of the paths.
        SystemTimeZone zone(m_files, [&reads, files] {
            ++reads;
            return SystemTimeZone::read(files);
        });
        QSignalSpy changed(&zone, &SystemTimeZone::zoneChanged);
        for (int i = 0; i < 100; ++i)
            QCOMPARE(zone.zone().id(), QByteArray("Europe/Paris"));
        // Gives a stray file notification time to cause a second read before the count is checked.
        QTest::qWait(50);
        QCOMPARE(reads, 1);

        if (change == u"link")
            replaceLink(m_files.localtime, zoneinfo("Asia/Tokyo"));
        else
            writeFile(m_files.timezone, "Asia/Tokyo\n");
        QTRY_COMPARE(zone.zone().id(), QByteArray("Asia/Tokyo"));
        // Truncating and writing the file are two steps on disk, yet one announcement is expected,
        // and it carries the new zone.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].value<QTimeZone>().id(), QByteArray("Asia/Tokyo"));

        // Still followed after the first change replaced what was watched.
        if (change == u"link")
            replaceLink(m_files.localtime, zoneinfo("America/New_York"));
        else
            writeFile(m_files.timezone, "America/New_York\n");
        // A rename puts a different link at the path, so a watch tied to the old one would miss
        // this second change.
        QTRY_COMPARE(zone.zone().id(), QByteArray("America/New_York"));
        QCOMPARE(changed.size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestSystemTimeZone)
#include "tst_systemtimezone.moc"
