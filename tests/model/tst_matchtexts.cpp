/*
 * Pins down the wording that is derived from a match: start times, compact scores, spoken
 * summaries, flags, and the search and list filters that decide whether a match is shown.
 * Time-dependent texts are computed against a fixed clock in Berlin, so the expected strings do
 * not depend on when or where the tests run. Most tests come in pairs, where a _data function
 * fills a table and the function of the same name fetches one row, builds a match from it and
 * compares. Column names in the table must equal the variable names in QFETCH.
 */
#include "model/matchtexts.h"
#include "support/localetext.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

// Wednesday 10 March 2027, 14:00 in Berlin.
DateContext berlin(const char* locale = "en_US") {
    return {utc(2027, 3, 10, 13), QTimeZone("Europe/Berlin"), QLocale(QString::fromLatin1(locale))};
}

// Only the start varies between callers. The state stays at Match's default, and the sides get the
// builder's default player names with an empty score.
Match startingAt(const QDateTime& start) {
    Match m;
    m.id = QStringLiteral("atp-1");
    m.tournament = QStringLiteral("Indian Wells");
    m.sides = scoredSides(QString());
    m.startDate = start;
    return m;
}

} // namespace

class TestMatchTexts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void startTexts_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortText");

        QTest::newRow("in five minutes") << "en_US" << utc(2027, 3, 10, 13, 5) << "Today"
                                         << "Today 2:05 PM"
                                         << "2:05 PM";
        // 23:30 UTC on the 10th is 00:30 on Thursday the 11th in Berlin, so the day must be taken
        // after converting to the user's zone. The short form names the weekday where the long
        // form says Tomorrow.
        QTest::newRow("tomorrow just after midnight")
            << "en_US" << utc(2027, 3, 10, 23, 30) << "Tomorrow"
            << "Tomorrow 12:30 AM"
            << "Thu 12:30 AM";
        QTest::newRow("in three days") << "en_GB" << utc(2027, 3, 13, 9, 30) << "Sat"
                                       << "Sat 10:30"
                                       << "Sat 10:30";
        // Six days ahead still gets a bare weekday, because that name cannot yet be confused with
        // today's Wednesday. The rows with ten days switch to a date.
        QTest::newRow("six days ahead") << "en_GB" << utc(2027, 3, 16, 9) << "Tue"
                                        << "Tue 10:00"
                                        << "Tue 10:00";
        // The locale decides the order of day and month, here 20 Mar and in the next row Mar 20.
        // The short form keeps the weekday even at this distance, so it does not tell this
        // Saturday from the one a week earlier.
        QTest::newRow("ten days ahead, day first") << "en_GB" << utc(2027, 3, 20, 9) << "20 Mar"
                                                   << "20 Mar 10:00"
                                                   << "Sat 10:00";
        QTest::newRow("ten days ahead, month first") << "en_US" << utc(2027, 3, 20, 9) << "Mar 20"
                                                     << "Mar 20 10:00 AM"
                                                     << "Sat 10:00 AM";
        // Weekday names are for days ahead. A past day becomes a date in the long form, while the
        // short form still says Tue.
        QTest::newRow("yesterday is a date") << "en_GB" << utc(2027, 3, 9, 18) << "9 Mar"
                                             << "9 Mar 19:00"
                                             << "Tue 19:00";
        // Qt's C locale includes seconds in its short time format, so 16:05:00 would appear here
        // if that format were used unchanged.
        QTest::newRow("C locale drops seconds") << "C" << utc(2027, 3, 10, 15, 5) << "Today"
                                                << "Today 16:05"
                                                << "16:05";
    }
    void startTexts() {
        QFETCH(QString, locale);
        QFETCH(QDateTime, start);
        QFETCH(QString, day);
        QFETCH(QString, text);
        QFETCH(QString, shortText);
        // The temporary byte array lives until the end of this full expression, which is long
        // enough because berlin() turns the characters into a QString before it returns.
        const DateContext context = berlin(locale.toLatin1().constData());
        const Match m = startingAt(start);
        // A missing day turns into a dash, so it shows up as a failed comparison instead of an
        // access to an empty optional.
        QCOMPARE(startDay(m, context).value_or(QStringLiteral("-")), day);
        QCOMPARE(plainSpaces(startText(m, context)), text);
        QCOMPARE(plainSpaces(shortStartText(m, context)), shortText);
    }

    void noStartDateGivesNoTexts() {
        Match m = startingAt({});
        // startingAt() stored an invalid QDateTime, which still leaves the optional filled. The
        // reset is what makes the date absent.
        m.startDate.reset();
        QVERIFY(!startDay(m, berlin()));
        QVERIFY(!startText(m, berlin()));
        QVERIFY(!shortStartText(m, berlin()));
        QCOMPARE(accessibilitySummary(m, berlin()),
                 QStringLiteral("Carlos Alcaraz versus Jannik Sinner, time to be announced, "
                                "Indian Wells"));
    }

    void scores_data() {
        QTest::addColumn<QString>("score");
        QTest::addColumn<int>("dropLastSetOfSide1");
        QTest::addColumn<QString>("compact");
        QTest::newRow("two sets") << "6-4 3-2" << 0 << "Alcaraz v Sinner 6-4 3-2";
        // Side 1 is the second player, as sides are counted from 0. With two sets on one side and
        // one on the other, only the set both have is printed, so 6-4 3-2 shrinks to 6-4.
        QTest::newRow("side 1 one set short") << "6-4 3-2" << 1 << "Alcaraz v Sinner 6-4";
        QTest::newRow("no sets, no trailing space") << "" << 0 << "Alcaraz v Sinner";
        QTest::newRow("double digits") << "7-6 12-10" << 0 << "Alcaraz v Sinner 7-6 12-10";
    }
    void scores() {
        QFETCH(QString, score);
        QFETCH(int, dropLastSetOfSide1);
        QFETCH(QString, compact);
        Match m = liveMatch(score);
        if (dropLastSetOfSide1)
            m.sides[1].sets.removeLast();
        QCOMPARE(compactScore(m), compact);
    }

    void compactScoreWithoutTwoSidesIsTheTournament() {
        Match m = liveMatch(QStringLiteral("6-4"));
        // With a single side there is no pairing to describe, so both texts fall back to the bare
        // tournament name.
        m.sides.removeLast();
        QCOMPARE(compactScore(m), m.tournament);
        QCOMPARE(accessibilitySummary(m, berlin()), m.tournament);
    }

    void summaries_data() {
        QTest::addColumn<Match>("match");
        QTest::addColumn<QString>("summary");

        Match scheduled = startingAt(utc(2027, 3, 11, 18));
        QTest::newRow("scheduled") << scheduled
                                   << "Carlos Alcaraz versus Jannik Sinner, Tomorrow 7:00 PM, "
                                      "Indian Wells";

        // The score is stored from side 0's view, but the summary tells it from the winner's: 4-6
        // 6-3 2-6 is read out as 6-4, 3-6, 6-2, with the winner named first.
        Match finished = liveMatch(QStringLiteral("4-6 6-3 2-6"));
        finished.state = MatchState::Finished;
        finished.sides[1].isWinner = true;
        QTest::newRow("side 1 won") << finished
                                    << "Jannik Sinner defeated Carlos Alcaraz, 6-4, 3-6, 6-2, "
                                       "Swiss Indoors Basel";

        QTest::newRow("live, no points, no server")
            << liveMatch(QStringLiteral("3-2"))
            << "Carlos Alcaraz versus Jannik Sinner, live, set 1. Sets 3-2";

        // Side 1 serves at 40-30, so side 0 is one point from winning the game against the serve.
        // The set number is the count of sets so far, here 2.
        QTest::newRow("live with points, break point and server")
            << liveMatch(QStringLiteral("6-4 4-4"), {QStringLiteral("40"), QStringLiteral("30")}, 1)
            << "Carlos Alcaraz versus Jannik Sinner, live, set 2. Sets 6-4, 4-4. Game 40-30. "
               "Break point Carlos Alcaraz. Jannik Sinner serving";

        // Without sets the number is 0 and the Sets part is left out. The server comes from the
        // mark on the side, as there is no point score to ask.
        Match noSets = liveMatch(QString());
        noSets.sides[0].isServing = true;
        QTest::newRow("live before the first game")
            << noSets << "Carlos Alcaraz versus Jannik Sinner, live, set 0. Carlos Alcaraz serving";
    }
    void summaries() {
        QFETCH(Match, match);
        QFETCH(QString, summary);
        QCOMPARE(plainSpaces(accessibilitySummary(match, berlin())), summary);
    }

    void flags_data() {
        QTest::addColumn<QStringList>("countries");
        QTest::addColumn<QString>("flags");
        QTest::newRow("upper case") << QStringList{"ESP"} << QStringLiteral("\U0001F1EA\U0001F1F8");
        QTest::newRow("lower case") << QStringList{"esp"} << QStringLiteral("\U0001F1EA\U0001F1F8");
        QTest::newRow("not in the table") << QStringList{"rus"} << QString();
        // GER becomes the flag built from the letters D and E, so the two-letter code cannot be
        // had by cutting the three-letter one. Each player of a pair gets a flag, even when both
        // are the same.
        QTest::newRow("pair of one country")
            << QStringList{"ger", "ger"}
            << QStringLiteral("\U0001F1E9\U0001F1EA\U0001F1E9\U0001F1EA");
        // A country without a flag is skipped and leaves no gap or placeholder before the next
        // one.
        QTest::newRow("pair, one unknown")
            << QStringList{"blr", "usa"} << QStringLiteral("\U0001F1FA\U0001F1F8");
    }
    void flags() {
        QFETCH(QStringList, countries);
        QFETCH(QString, flags);
        Side side;
        side.countries = countries;
        // The qualifier is needed because the fetched variable and this test function are also
        // called flags and would hide the free function.
        QCOMPARE(rl::flags(side), flags);
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("found");
        // An empty search, or one that is empty after trimming, matches, so clearing the field
        // brings the whole list back.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("spaces and tabs only") << " \t " << true;
        QTest::newRow("tournament, padded") << "  open " << true;
        QTest::newRow("no accents finds accented") << "bastad" << true;
        QTest::newRow("accents find plain") << "MÜLLER" << true;
        QTest::newRow("upper case") << "TOMÁS" << true;
        // This name occurs only in the list of players, with an accent, and not in the pair's
        // display name. Both have to be searched.
        QTest::newRow("player of a pair") << "martin" << true;
        QTest::newRow("pair display name") << "etcheverry /" << true;
        QTest::newRow("no word boundaries") << "cheve" << true;
        QTest::newRow("absent") << "federer" << false;
        // Spaces and tabs are trimmed from the ends but a line break is not, so it stays part of
        // the text to find and nothing contains it.
        QTest::newRow("line break is kept") << "open\n" << false;
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(bool, found);
        Match m;
        m.tournament = QStringLiteral("Nordea Open");
        m.venue = QStringLiteral("Båstad");
        m.sides = {
            Side{QStringLiteral("T. Etcheverry / A. Muller"),
                 {QStringLiteral("Tomás Martín Etcheverry"), QStringLiteral("Alexandre Müller")},
                 {},
                 {},
                 {},
                 false,
                 false,
                 {}},
            Side{QStringLiteral("Båstad Local"), {}, {}, {}, {}, false, false, {}}};
        QCOMPARE(matchesSearch(m, text), found);
    }

    void filters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("followed");
        QTest::addColumn<QString>("pinned");
        QTest::addColumn<bool>("included");
        QTest::newRow("all") << "all" << QStringList{} << "" << true;
        // A pinned match passes the following filter even though neither player is followed; the
        // next row shows that the pin alone made the difference.
        QTest::newRow("following, none followed, pinned")
            << "following" << QStringList{} << "wta-7" << true;
        QTest::newRow("following, none followed") << "following" << QStringList{} << "" << false;
        QTest::newRow("following a player")
            << "following" << QStringList{"Iga Swiatek"} << "" << true;
        QTest::newRow("following is case-sensitive")
            << "following" << QStringList{"iga swiatek"} << "" << false;
        QTest::newRow("atp") << "atp" << QStringList{} << "" << false;
        QTest::newRow("wta") << "wta" << QStringList{} << "" << true;
    }
    void filters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, followed);
        QFETCH(QString, pinned);
        QFETCH(bool, included);
        Match m = liveMatch(QStringLiteral("1-1"), {}, {}, Tour::Wta);
        m.id = QStringLiteral("wta-7");
        m.sides = scoredSides(QString(), false, QStringLiteral("Iga Swiatek"),
                              QStringLiteral("Coco Gauff"));
        const auto parsed = listFilterFromText(filter);
        // QVERIFY leaves the function on failure, so the optional is not dereferenced below when
        // the text is unknown. The comparison after it checks that text and filter convert both
        // ways.
        QVERIFY(parsed);
        QCOMPARE(listFilterText(*parsed), filter);
        QCOMPARE(includes(*parsed, m, QSet<QString>(followed.begin(), followed.end()), pinned),
                 included);
    }
};

QTEST_GUILESS_MAIN(TestMatchTexts)
#include "tst_matchtexts.moc"
