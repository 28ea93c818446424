/*
 * Checks how a match becomes an iCalendar event, from the text itself to the file on disk. The
 * text tests compare what ics, escape and safeID return with literal strings. The file tests call
 * add with a temporary directory and a recording workspace, then judge it by what it asked the
 * workspace to do and by what the directory holds afterwards. The current time is passed in as an
 * argument, so the expected stamps are fixed. The tests share no state: each builds its own match,
 * workspace and directories.
 */
#include "model/calendarexport.h"
#include "platform/workspace.h"
#include "support/matchbuilder.h"

#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace rl;
using namespace rl::test;

namespace {

// Stands in for the desktop: keeps the paths in call order, repeats included, and counts the
// beeps, so a test can tell success (a path) from failure (a beep) without launching anything.
struct RecordingWorkspace final : Workspace {
    QStringList opened;
    int beeps = 0;
    void openFile(const QString& path) override { opened << path; }
    void beep() override { ++beeps; }
};

// A match with every optional part set; tests take a copy and reset what they want absent. Paris
// is one hour ahead of UTC in January, so the start at 09:00 must come out as 08:00Z.
Match finalMatch() {
    Match m;
    m.id = QStringLiteral("atp-176543");
    m.tour = Tour::Atp;
    m.tournament = QStringLiteral("Australian Open");
    m.round = QStringLiteral("Final");
    m.venue = QStringLiteral("Melbourne, Australia");
    m.court = QStringLiteral("Rod Laver Arena");
    m.sides = scoredSides(QString());
    // 09:00 in a UTC+1 zone.
    m.startDate = QDateTime(QDate(2025, 1, 20), QTime(9, 0), QTimeZone("Europe/Paris"));
    return m;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The names of such a pair must therefore change together.
class TestCalendarExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeEvent() {
        const Match m = finalMatch();
        // The end is two hours after the start, 08:00Z to 10:00Z, and the stamp is the passed
        // time, 12:34 plus 56 seconds. Line ends are CRLF, as iCalendar requires, also after the
        // last line.
        const QString expected =
            QStringLiteral("BEGIN:VCALENDAR\r\n"
                           "VERSION:2.0\r\n"
                           "PRODID:-//Rallyline//EN\r\n"
                           "BEGIN:VEVENT\r\n"
                           "UID:atp-176543@rallyline\r\n"
                           "DTSTAMP:20250115T123456Z\r\n"
                           "DTSTART:20250120T080000Z\r\n"
                           "DTEND:20250120T100000Z\r\n"
                           "SUMMARY:Carlos Alcaraz v Jannik Sinner\r\n"
                           "DESCRIPTION:ATP · Australian Open · Final\r\n"
                           "LOCATION:Rod Laver Arena\\, Melbourne\\, Australia\r\n"
                           "BEGIN:VALARM\r\n"
                           "ACTION:DISPLAY\r\n"
                           "DESCRIPTION:Carlos Alcaraz v Jannik Sinner\r\n"
                           "TRIGGER:-PT15M\r\n"
                           "END:VALARM\r\n"
                           "END:VEVENT\r\n"
                           "END:VCALENDAR\r\n");
        QCOMPARE(CalendarExport::ics(m, *m.startDate, utc(2025, 1, 15, 12, 34).addSecs(56)),
                 expected);
    }

    void optionalParts_data() {
        QTest::addColumn<QString>("tournament");
        QTest::addColumn<bool>("withRound");
        QTest::addColumn<bool>("withCourt");
        QTest::addColumn<bool>("withVenue");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("location");
        QTest::newRow("comma and semicolon")
            << "Open; Paris, Bercy" << true << true << true
            << "DESCRIPTION:ATP · Open\\; Paris\\, Bercy · Final"
            << "LOCATION:Rod Laver Arena\\, Melbourne\\, Australia";
        QTest::newRow("no round, venue only")
            << "Australian Open" << false << false << true << "DESCRIPTION:ATP · Australian Open"
            << "LOCATION:Melbourne\\, Australia";
        // An empty tournament still keeps its place between the dots, hence the two spaces,
        // whereas a missing round takes its separator with it. LOCATION stays as an empty line, so
        // the line count is the same for every row.
        QTest::newRow("empty tournament, nothing else")
            << "" << true << false << false << "DESCRIPTION:ATP ·  · Final"
            << "LOCATION:";
    }
    void optionalParts() {
        QFETCH(QString, tournament);
        QFETCH(bool, withRound);
        QFETCH(bool, withCourt);
        QFETCH(bool, withVenue);
        QFETCH(QString, description);
        QFETCH(QString, location);
        Match m = finalMatch();
        m.tournament = tournament;
        if (!withRound)
            m.round.reset();
        if (!withCourt)
            m.court.reset();
        if (!withVenue)
            m.venue.reset();
        const QStringList lines =
            CalendarExport::ics(m, *m.startDate, utc(2025, 1, 1)).split(QStringLiteral("\r\n"));
        QCOMPARE(lines.size(), 19); // 18 lines and the empty rest after the last CRLF
        // Counted from zero: BEGIN:VCALENDAR is 0, SUMMARY is 8, so DESCRIPTION is 9 and LOCATION
        // 10. The alarm has a DESCRIPTION of its own at 13, which a search by name could confuse
        // with this one.
        QCOMPARE(lines[9], description);
        QCOMPARE(lines[10], location);
    }

    void escape_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        // The order of replacement matters: a\;b must give a\\\;b. Were the semicolon escaped
        // first, its new backslash would be doubled too, giving a\\\\;b.
        QTest::newRow("backslash first") << "a\\;b"
                                         << "a\\\\\\;b";
        // CRLF counts as one line break: the CR vanishes and the LF becomes a backslash and an n.
        QTest::newRow("CRLF and LF") << "one\r\ntwo\nthree"
                                     << "one\\ntwo\\nthree";
        QTest::newRow("lone CR, tab, zero-width joiner dropped")
            << QStringLiteral("a\rb\tc\u200Dd") << "abcd";
        // These two characters each take a surrogate pair in a QString, so a filter that looks at
        // single QChars would not see their category and would let them through.
        QTest::newRow("format characters beyond 16 bits")
            << QStringLiteral("a\U000E0067b\U0001D173c") << "abc";
        QTest::newRow("middle dot kept") << "ATP · Final"
                                         << "ATP · Final";
    }
    void escape() {
        QFETCH(QString, text);
        QFETCH(QString, escaped);
        QCOMPARE(CalendarExport::escape(text), escaped);
    }

    // The hyphen survives, while dots, slashes, underscore, space, semicolon and the accented
    // letter are dropped rather than replaced.
    void safeID() {
        QCOMPARE(CalendarExport::safeID(QStringLiteral("atp-123")), QStringLiteral("atp-123"));
        QCOMPARE(CalendarExport::safeID(QStringLiteral("../wta_1/é 2;x")),
                 QStringLiteral("wta12x"));
    }

    void addWritesAndOpensTheFile() {
        QTemporaryDir dir;
        RecordingWorkspace workspace;
        Match m = finalMatch();
        m.id = QStringLiteral("../atp-9");
        CalendarExport::add(m, workspace, dir.path(), utc(2025, 1, 1));
        CalendarExport::add(m, workspace, dir.path(), utc(2025, 1, 2)); // replaces the first
        const QString path = dir.filePath(QStringLiteral("Rallyline-atp-9.ics"));
        QCOMPARE(workspace.opened, QStringList({path, path}));
        QCOMPARE(workspace.beeps, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The stamp of the second call shows that the new text took the place of the old.
        QVERIFY(text.contains(QStringLiteral("DTSTAMP:20250102T000000Z\r\n")));
        QVERIFY(text.contains(QStringLiteral("ATP · Australian Open")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

    // Ids come from the feed: whatever they hold, the file stays directly in the directory.
    void addKeepsTheFileInItsDirectory_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("parent") << "../../atp-1"
                                << "Rallyline-atp-1.ics";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "Rallyline-etcpasswd.ics";
        // Nothing of this id survives, and the fixed prefix and suffix still make a valid file
        // name.
        QTest::newRow("dots only") << ".."
                                   << "Rallyline-.ics";
        QTest::newRow("backslash and nul")
            << QStringLiteral("a\\..\\b") + QChar(0) << "Rallyline-ab.ics";
    }
    void addKeepsTheFileInItsDirectory() {
        QFETCH(QString, id);
        QFETCH(QString, name);
        QTemporaryDir dir;
        RecordingWorkspace workspace;
        Match m = finalMatch();
        m.id = id;
        CalendarExport::add(m, workspace, dir.path(), utc(2025, 1, 1));
        QCOMPARE(workspace.opened, QStringList{dir.filePath(name)});
        // Directories and hidden entries are listed too, so a stray folder or a leftover temporary
        // file would fail the comparison.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{name});
    }

    // A link planted at the file's name is replaced, not written through; the file is ours alone.
    void addReplacesAPlantedLink() {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString victim = elsewhere.filePath(QStringLiteral("victim"));
        QFile victimFile(victim);
        QVERIFY(victimFile.open(QIODevice::WriteOnly));
        victimFile.write("untouched");
        victimFile.close();
        // The link must stand at exactly the name add will choose, so the name comes from the same
        // function.
        const QString path = dir.filePath(CalendarExport::fileName(finalMatch()));
        QVERIFY(QFile::link(victim, path));

        RecordingWorkspace workspace;
        CalendarExport::add(finalMatch(), workspace, dir.path(), utc(2025, 1, 1));
        QCOMPARE(workspace.opened, QStringList{path});
        QVERIFY(victimFile.open(QIODevice::ReadOnly));
        QCOMPARE(victimFile.readAll(), QByteArray("untouched"));
        const QFileInfo written(path);
        QVERIFY(!written.isSymLink());
        // Qt reports the current user's rights in the User bits beside the Owner bits. With
        // reading and writing masked out of both, any bit left is an execute right or access for
        // group or others.
        QCOMPARE(written.permissions() &
                     ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                 QFile::Permissions());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().startsWith("BEGIN:VCALENDAR\r\n"));
    }

    // A directory others may write to (the shared /tmp) is never written into directly: the
    // file goes to our own closed directory there; a name someone else took first is avoided.
    void addKeepsOutOfSharedDirectories_data() {
        QTest::addColumn<QString>("taken"); // what already stands at our directory's name
        QTest::newRow("free") << "";
        QTest::newRow("link to another's directory") << "link";
        QTest::newRow("open directory") << "open";
    }
    void addKeepsOutOfSharedDirectories() {
        QFETCH(QString, taken);
        QTemporaryDir shared;
        // In Qt's flags each hex digit is one class (owner, user, group, other), so 0x7777 opens
        // the directory to everybody.
        QVERIFY(QFile::setPermissions(shared.path(), QFile::Permissions(0x7777)));
        QTemporaryDir other;
        QVERIFY(QFile::setPermissions(other.path(), QFile::Permissions(0x7777)));
        // The name add tries first holds the effective user id; occupying it forces the fallback
        // in the link and open rows.
        const QString ownName = shared.filePath(QStringLiteral("rallyline-%1").arg(::geteuid()));
        if (taken == u"link")
            QVERIFY(QFile::link(other.path(), ownName));
        else if (taken == u"open")
            QVERIFY(QDir().mkdir(ownName, QFile::Permissions(0x7777)));

        RecordingWorkspace workspace;
        CalendarExport::add(finalMatch(), workspace, shared.path(), utc(2025, 1, 1));
        CalendarExport::add(finalMatch(), workspace, shared.path(), utc(2025, 1, 2));
        QCOMPARE(workspace.beeps, 0);
        QCOMPARE(workspace.opened.size(), 2);
        // The second call must find the directory the first one made and use it again, even when
        // the preferred name was taken.
        QCOMPARE(workspace.opened[0], workspace.opened[1]); // the same file, replaced
        const QFileInfo file(workspace.opened[0]);
        QCOMPARE(file.fileName(), CalendarExport::fileName(finalMatch()));
        const QFileInfo parent(file.absolutePath());
        QCOMPARE(parent.absolutePath(), QFileInfo(shared.path()).absoluteFilePath());
        QVERIFY(!parent.isSymLink());
        QCOMPARE(parent.ownerId(), ::geteuid());
        QCOMPARE(parent.permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther |
                                         QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup),
                 QFile::Permissions());
        // Only the free row fixes the directory's name; for the others any name will do that
        // passes the checks above.
        if (taken.isEmpty())
            QCOMPARE(parent.absoluteFilePath(), ownName);
        // In the link row this shows that nothing was written through the link.
        QVERIFY(QDir(other.path()).isEmpty());
        QVERIFY(!QFile::exists(shared.filePath(CalendarExport::fileName(finalMatch()))));
    }

    // A match without a start or without two sides is ignored silently, leaving no file and no
    // beep; a write that fails beeps once and opens nothing.
    void addIgnoresOrBeeps() {
        QTemporaryDir dir;
        RecordingWorkspace workspace;
        Match noStart = finalMatch();
        noStart.startDate.reset();
        Match oneSide = finalMatch();
        oneSide.sides.removeLast();
        CalendarExport::add(noStart, workspace, dir.path(), utc(2025, 1, 1));
        CalendarExport::add(oneSide, workspace, dir.path(), utc(2025, 1, 1));
        QCOMPARE(workspace.beeps, 0);
        QVERIFY(QDir(dir.path()).isEmpty());

        // The directory does not exist, so the file cannot be created there.
        CalendarExport::add(finalMatch(), workspace, dir.filePath(QStringLiteral("missing")),
                            utc(2025, 1, 1));
        QCOMPARE(workspace.beeps, 1);
        QVERIFY(workspace.opened.isEmpty());
    }
};

// No GUI application is needed, since the recorder takes the place of the real desktop calls.
QTEST_GUILESS_MAIN(TestCalendarExport)
#include "tst_calendarexport.moc"
