#include "model/calendarexport.h"
#include "platform/workspace.h"
#include "support/matchbuilder.h"

#include <QTemporaryDir>
#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

struct RecordingWorkspace final : Workspace {
    QStringList opened;
    int beeps = 0;
    void openFile(const QString& path) override { opened << path; }
    void beep() override { ++beeps; }
};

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

class TestCalendarExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void wholeEvent() {
        const Match m = finalMatch();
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
        QCOMPARE(lines[9], description);
        QCOMPARE(lines[10], location);
    }

    void escape_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("escaped");
        QTest::newRow("backslash first") << "a\\;b"
                                         << "a\\\\\\;b";
        QTest::newRow("CRLF and LF") << "one\r\ntwo\nthree"
                                     << "one\\ntwo\\nthree";
        QTest::newRow("lone CR, tab, zero-width joiner dropped")
            << QStringLiteral("a\rb\tc\u200Dd") << "abcd";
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
        QVERIFY(text.contains(QStringLiteral("DTSTAMP:20250102T000000Z\r\n")));
        QVERIFY(text.contains(QStringLiteral("ATP · Australian Open")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    }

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

        CalendarExport::add(finalMatch(), workspace, dir.filePath(QStringLiteral("missing")),
                            utc(2025, 1, 1));
        QCOMPARE(workspace.beeps, 1);
        QVERIFY(workspace.opened.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCalendarExport)
#include "tst_calendarexport.moc"
