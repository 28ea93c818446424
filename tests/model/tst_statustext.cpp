/*
 * Covers the text that a status item shows for a headline match or, without one, for the number of
 * live matches: a short label, a plain summary and a tooltip with markup. All of it is computed
 * against one fixed moment, from which scheduled matches take their start as an offset in seconds.
 * The tooltip is compared with the expected string and then run through two markup parsers,
 * Pango's and Qt's, which must agree on the visible words.
 */
#include "model/statustext.h"
#include "support/matchbuilder.h"

#include <QTest>
#include <QTextDocument>

#include <pango/pango.h>

using namespace rl;
using namespace rl::test;

namespace {

// A Tuesday at noon in UTC, with a locale that writes times in 24-hour form. The expected times
// and weekdays below all rest on this.
const DateContext context{utc(2026, 3, 10, 12), QTimeZone::utc(), QLocale(QStringLiteral("en_GB"))};

// Takes a live match with an empty score and turns it into a scheduled one. Negative seconds give
// a start that has already passed.
Match scheduledIn(qint64 seconds) {
    Match m = liveMatch(QString());
    m.state = MatchState::Scheduled;
    m.startDate = context.now.addSecs(seconds);
    return m;
}

} // namespace

class TestStatusText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void labelAndSummary_data() {
        QTest::addColumn<std::optional<Match>>("headline");
        QTest::addColumn<int>("live");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("summary");

        const QString racket = QStringLiteral("\U0001F3BE");
        QTest::newRow("nothing at all") << std::optional<Match>() << 0 << racket << "Rallyline";
        QTest::newRow("three live, none followed") << std::optional<Match>() << 3 << racket + " 3"
                                                   << "Rallyline: 3 live matches";
        // The summary keeps the plural for a count of 1, whereas the tooltip for the same count
        // says 1 live match.
        QTest::newRow("one live still plural") << std::optional<Match>() << 1 << racket + " 1"
                                               << "Rallyline: 1 live matches";

        Match live =
            liveMatch(QStringLiteral("6-4 3-2"), {QStringLiteral("15"), QStringLiteral("30")}, 0);
        // With a headline the label is about that match, and the live count no longer appears in
        // it.
        QTest::newRow("live headline with points")
            << std::optional(live) << 1 << "Alcaraz v Sinner 6-4 3-2 · 15-30"
            << "Rallyline: Carlos Alcaraz versus Jannik Sinner, live, set 2. Sets 6-4, 3-2. Game "
               "15-30. "
               "Carlos Alcaraz serving";
        Match finished = liveMatch(QStringLiteral("6-4 6-2"));
        finished.state = MatchState::Finished;
        QTest::newRow("pinned finished")
            << std::optional(finished) << 0 << "Alcaraz v Sinner 6-4 6-2"
            << "Rallyline: Carlos Alcaraz defeated Jannik Sinner, 6-4, 6-2, Swiss Indoors Basel";
        // A start 30 minutes away brings the players' names into the label. At two hours, further
        // below, only the symbol and the short start text remain, so the switch lies somewhere
        // between.
        QTest::newRow("starts in 30 minutes")
            << std::optional(scheduledIn(1800)) << 0 << "Alcaraz v Sinner · Today 12:30"
            << "Rallyline: Carlos Alcaraz versus Jannik Sinner, Today 12:30, Swiss Indoors Basel";
        // A start in the past does not change the wording while the state is still scheduled, so a
        // delayed match keeps its names and its planned time.
        QTest::newRow("start passed, still scheduled")
            << std::optional(scheduledIn(-600)) << 0 << "Alcaraz v Sinner · Today 11:50"
            << "Rallyline: Carlos Alcaraz versus Jannik Sinner, Today 11:50, Swiss Indoors Basel";
        QTest::newRow("starts in two hours")
            << std::optional(scheduledIn(7200)) << 0 << racket + " 14:00"
            << "Rallyline: Carlos Alcaraz versus Jannik Sinner, Today 14:00, Swiss Indoors Basel";
        // 86400 seconds is exactly one day. The label uses the short form with Wed, the summary
        // the long one with Tomorrow.
        QTest::newRow("starts tomorrow")
            << std::optional(scheduledIn(86400)) << 0 << racket + " Wed 12:00"
            << "Rallyline: Carlos Alcaraz versus Jannik Sinner, Tomorrow 12:00, Swiss Indoors "
               "Basel";
        Match undated = scheduledIn(0);
        undated.startDate.reset();
        QTest::newRow("no start time") << std::optional(undated) << 0 << racket
                                       << "Rallyline: Carlos Alcaraz versus Jannik Sinner, time to "
                                          "be announced, Swiss Indoors Basel";
    }
    void labelAndSummary() {
        QFETCH(std::optional<Match>, headline);
        QFETCH(int, live);
        QFETCH(QString, label);
        QFETCH(QString, summary);
        QCOMPARE(StatusText::label(headline, live, context), label);
        // The application's name is passed in and becomes the prefix of the summary. The tooltip
        // takes no such argument.
        QCOMPARE(StatusText::summary(headline, live, context, QStringLiteral("Rallyline")),
                 summary);
    }

    // Plasma shows the tooltip's text and never its picture: the score itself, in the few tags
    // it renders, without the title's "Rallyline" again.
    void toolTip_data() {
        QTest::addColumn<std::optional<Match>>("headline");
        QTest::addColumn<int>("live");
        QTest::addColumn<QString>("text");

        QTest::newRow("nothing at all") << std::optional<Match>() << 0 << "No live matches";
        QTest::newRow("one live") << std::optional<Match>() << 1 << "1 live match";
        QTest::newRow("three live") << std::optional<Match>() << 3 << "3 live matches";

        // Side 0 serves at 15-40, so the break point belongs to side 1. The second line has the
        // full score, the third the short names.
        Match game =
            liveMatch(QStringLiteral("6-3 2-4"), {QStringLiteral("15"), QStringLiteral("40")}, 0);
        game.round = QStringLiteral("Final");
        QTest::newRow("live, in a game")
            << std::optional(game) << 2
            << "<b>Carlos Alcaraz</b> v <b>Jannik Sinner</b>\n6-3 2-4 · Game 15-40\nBreak "
               "point Sinner · Alcaraz serving\nSwiss Indoors Basel · Final";

        // The next point would make the tiebreak 7-5 and give side 0 a second set after 6-3, hence
        // a match point rather than a set point.
        Match tiebreak =
            liveMatch(QStringLiteral("6-3 6-6"), {QStringLiteral("6"), QStringLiteral("5")}, 1);
        QTest::newRow("live, in a tiebreak")
            << std::optional(tiebreak) << 1
            << "<b>Carlos Alcaraz</b> v <b>Jannik Sinner</b>\n6-3 6-6 · Tiebreak 6-5\nMatch "
               "point Alcaraz · Sinner serving\nSwiss Indoors Basel";
        // 6-6 is enough to call it a tiebreak, so the word stands alone without a score. With no
        // server known either, the whole line about points and serve is dropped.
        Match tiebreakUnscored = liveMatch(QStringLiteral("6-6"));
        QTest::newRow("live, a tiebreak without its points")
            << std::optional(tiebreakUnscored) << 1
            << "<b>Carlos Alcaraz</b> v <b>Jannik Sinner</b>\n6-6 · Tiebreak\nSwiss Indoors "
               "Basel";
        // Stale points remove both the game score and the break point derived from it. The server
        // stays, although it comes from the same point score.
        Match stale = game;
        stale.gamePoints->stale = true;
        QTest::newRow("live, stale points left out")
            << std::optional(stale) << 1
            << "<b>Carlos Alcaraz</b> v <b>Jannik Sinner</b>\n6-3 2-4\nAlcaraz "
               "serving\nSwiss Indoors Basel · Final";
        QTest::newRow("live, before the first game")
            << std::optional(liveMatch(QString())) << 1
            << "<b>Carlos Alcaraz</b> v <b>Jannik Sinner</b>\nSwiss Indoors Basel";

        QTest::newRow("scheduled") << std::optional(scheduledIn(7200)) << 0
                                   << "<b>Carlos Alcaraz</b> v <b>Jannik Sinner</b>\nToday "
                                      "14:00\nSwiss Indoors Basel";
        Match undated = scheduledIn(0);
        undated.startDate.reset();
        QTest::newRow("scheduled, no time yet")
            << std::optional(undated) << 0
            << "<b>Carlos Alcaraz</b> v <b>Jannik Sinner</b>\nTime to be announced\nSwiss "
               "Indoors Basel";

        Match finished = liveMatch(QString());
        finished.state = MatchState::Finished;
        finished.sides = scoredSides(QStringLiteral("4-6 7-6 3-6"), true);
        // The tiebreak points belong to the second set, which side 0 won 7-6. Seen from the
        // winner, side 1, that set reads 6-7(5).
        finished.sides[0].sets[1].tiebreak = 5;
        finished.sides[1].isWinner = true;
        QTest::newRow("finished: the winner's view")
            << std::optional(finished) << 0
            << "<b>Jannik Sinner</b> def. <b>Carlos Alcaraz</b>\n6-4 6-7(5) 6-3\nSwiss "
               "Indoors Basel";

        // Copied after the winner and the sets are in place, so the only difference is the ending,
        // which adds ret. after the score.
        Match retired = finished;
        retired.ending = Ending::Retired;
        QTest::newRow("finished: retired")
            << std::optional(retired) << 0
            << "<b>Jannik Sinner</b> def. <b>Carlos Alcaraz</b>\n6-4 6-7(5) 6-3 ret.\nSwiss "
               "Indoors Basel";
        // Without a winner the names are joined by v instead of def., and the ending takes the
        // place of the score.
        Match cancelled = liveMatch(QString());
        cancelled.state = MatchState::Finished;
        cancelled.ending = Ending::Cancelled;
        QTest::newRow("finished: cancelled, nobody won")
            << std::optional(cancelled) << 0
            << "<b>Carlos Alcaraz</b> v <b>Jannik Sinner</b>\ncancelled\nSwiss Indoors Basel";

        Match marked = game;
        // The full name goes into the first line and the short one into the serving line, so each
        // place needs its own escaping. The angle brackets and ampersands must arrive as entities,
        // or they would be parsed as tags.
        marked.sides[0].name = QStringLiteral("A <i>& Co</i>");
        marked.sides[0].shortName = QStringLiteral("<Co>");
        marked.tournament = QStringLiteral("Open 13 Provence & Co");
        marked.round.reset();
        QTest::newRow("names are text, not markup")
            << std::optional(marked) << 1
            << "<b>A &lt;i&gt;&amp; Co&lt;/i&gt;</b> v <b>Jannik Sinner</b>\n6-3 2-4 · Game "
               "15-40\nBreak point Sinner · &lt;Co&gt; serving\nOpen 13 Provence &amp; Co";
        Match three = game;
        // Three sides cannot be set against each other, so only the tournament name is left. It
        // still has to be escaped, as the ampersand in R&D shows.
        three.sides << three.sides[0];
        three.tournament = QStringLiteral("R&D Cup");
        QTest::newRow("not two sides: the match text, still read as markup")
            << std::optional(three) << 1 << "<b>R&amp;D Cup</b>";
    }
    void toolTip() {
        QFETCH(std::optional<Match>, headline);
        QFETCH(int, live);
        QFETCH(QString, text);
        const QString shown = StatusText::toolTip(headline, live, context);
        QCOMPARE(shown, text);
        QVERIFY(!shown.contains(QStringLiteral("Rallyline")));

        // What a GTK host does with it: Pango's markup parser, which rejects what it does not
        // know (a <br> left waybar's tooltip blank).
        const QByteArray utf8 = shown.toUtf8();
        GError* error = nullptr;
        char* pangoText = nullptr;
        const bool parsed = pango_parse_markup(utf8.constData(), int(utf8.size()), 0, nullptr,
                                               &pangoText, nullptr, &error);
        // On failure Pango fills the error and leaves the text null, which fromUtf8 turns into an
        // empty string. Both are copied here because the originals are freed next.
        const QString pangoError = error ? QString::fromUtf8(error->message) : QString();
        const QString pangoPlain = QString::fromUtf8(pangoText);
        g_clear_error(&error);
        g_free(pangoText);
        // Checked only after the cleanup, since QVERIFY2 returns from the function on failure and
        // would skip the two calls that free memory.
        QVERIFY2(parsed, qPrintable(pangoError));
        // And Plasma's, a subset of Qt's rich text: the same words either way.
        QTextDocument document;
        document.setHtml(shown);
        // HTML treats a line break in the source as ordinary white space, so Qt shows a space
        // where Pango keeps the break. Replacing the breaks leaves just the words to compare.
        QCOMPARE(document.toPlainText(), QString(pangoPlain).replace(u'\n', u' '));
    }
};

// QTextDocument belongs to Qt Gui and needs a QGuiApplication for its fonts, which the guiless
// variant of this macro does not create.
QTEST_MAIN(TestStatusText)
#include "tst_statustext.moc"
