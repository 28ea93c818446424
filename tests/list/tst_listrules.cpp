/*
 * Checks the match list in layers. Most tests feed hand-built matches to plain rule functions and
 * compare the filtered ids, section titles, menu texts or badges that come back. The last tests
 * put a real store, preferences, actions and list controller together, with a recording workspace
 * in place of the desktop, and follow a change from the action or clock through to the row data.
 * Rule tests share one fixed time and a builder that dates matches relative to it. Controller
 * tests move their own clocks, so the clock has to change before whatever reads it is woken.
 */
#include "demo/demofeed.h"
#include "list/listcontroller.h"
#include "list/listrules.h"
#include "list/matchactions.h"
#include "model/preferencekeys.h"
#include "platform/preferences.h"
#include "platform/workspace.h"
#include "store/dayclock.h"
#include "store/scorestore.h"
#include "support/matchbuilder.h"
#include "support/storeharness.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace rl;
using namespace rl::test;
using namespace rl::ListRules;

namespace {

// Shared by match() and context(), so an offset in seconds decides which day a match falls on.
// Noon leaves twelve hours on either side: offsets of 3600 and 7200 stay on the 11th. The weekday
// names expected in dayTitles_data() depend on this date.
const QDateTime now = utc(2026, 3, 11, 12); // a Wednesday

// Fixes zone and language as well as time, so that expected texts such as "Mar 11" and "Friday" do
// not depend on the machine running the test.
DateContext context() {
    return {now, QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates)};
}

// Builds a singles match with one player a side. A scheduled match gets no score, any other gets
// 6-4 3-2. The start is startOffset seconds from now, negative for the past. The tour is left as
// liveMatch() gives it, and the expected "ATP" texts and "atp|" ids rest on that. Tests that need
// a winner set the flag themselves.
Match match(const QString& id, MatchState state, const QString& a, const QString& b,
            const QString& tournament = QStringLiteral("Miami Open"), qint64 startOffset = 0) {
    Match m = liveMatch(state == MatchState::Scheduled ? QString() : QStringLiteral("6-4 3-2"));
    m.id = id;
    m.state = state;
    m.tournament = tournament;
    // The sides are built a second time because liveMatch() is not given the player names or told
    // that the match is finished.
    m.sides = scoredSides(state == MatchState::Scheduled ? QString() : QStringLiteral("6-4 3-2"),
                          state == MatchState::Finished, a, b);
    m.startDate = now.addSecs(startOffset);
    return m;
}

// Stands in for the desktop: paths that would be opened are kept in order and beeps are counted,
// so a test can check both without starting another program.
struct RecordingWorkspace final : Workspace {
    QStringList opened;
    int beeps = 0;
    void openFile(const QString& path) override { opened << path; }
    void beep() override { ++beeps; }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is not a test itself: it fills
// the table for the slot of the same name, which then runs once per row and reads the columns by
// name with QFETCH.
class TestListRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A search of spaces and tabs counts as empty, but a line break does not. The Following filter
    // counts as filtering even with no search text. The enum travels as an int, and filtering()
    // casts it back.
    void filtering_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("search");
        QTest::addColumn<bool>("filtering");
        QTest::newRow("all, empty") << int(ListFilter::All) << "" << false;
        QTest::newRow("spaces and tabs only") << int(ListFilter::All) << " \t " << false;
        QTest::newRow("a line break is typed text") << int(ListFilter::All) << "\n" << true;
        QTest::newRow("search") << int(ListFilter::All) << " sin" << true;
        QTest::newRow("following") << int(ListFilter::Following) << "" << true;
    }
    void filtering() {
        QFETCH(int, filter);
        QFETCH(QString, search);
        QFETCH(bool, filtering);
        QCOMPARE(isFiltering(ListFilter(filter), search), filtering);
    }

    // One Filtering is changed step by step, so each check inherits what earlier ones set. With
    // "2" as headline and doubles off, 1, d, 2, 3 becomes 1, 3; turning doubles on brings back d
    // in its old place. The search "sinner" finds "Jannik Sinner", so case does not matter.
    void visibleKeepsOrderAndDropsHeadlineAndDoubles() {
        Match doubles = match("d", MatchState::Live, "A One", "B Two");
        doubles.isDoubles = true;
        const QList<Match> all{match("1", MatchState::Live, "Jannik Sinner", "Carlos Alcaraz"),
                               doubles, match("2", MatchState::Live, "Iga Swiatek", "Coco Gauff"),
                               match("3", MatchState::Live, "Ben Shelton", "Taylor Fritz")};
        Filtering f;
        f.headlineID = QStringLiteral("2");
        QCOMPARE(ids(visible(all, f)), (QStringList{"1", "3"}));
        f.showDoubles = true;
        QCOMPARE(ids(visible(all, f)), (QStringList{"1", "d", "3"}));
        f.search = QStringLiteral("sinner");
        QCOMPARE(ids(visible(all, f)), QStringList{"1"});
        // Cleared so that the next check sees the Following filter alone; only match 3 has the
        // followed player.
        f.search.clear();
        f.filter = ListFilter::Following;
        f.followed = {QStringLiteral("Taylor Fritz")};
        QCOMPARE(ids(visible(all, f)), QStringList{"3"});
        f.headlineID.reset(); // no card: nothing hidden
        f.filter = ListFilter::All;
        f.showDoubles = false;
        QCOMPARE(ids(visible(all, f)), (QStringList{"1", "2", "3"}));
    }

    // Six matches start an hour apart, and all but number 1 have the followed player. The result
    // is 0, 2, 3: number 1 is passed over, and 4 and 5 fall beyond the limit of three.
    void nextUpTakesThreePinnedOrFollowed() {
        QList<Match> upcoming;
        for (int i = 0; i < 6; ++i)
            upcoming << match(
                QString::number(i), MatchState::Scheduled,
                i == 1 ? QStringLiteral("Nobody Special") : QStringLiteral("Jannik Sinner"),
                QStringLiteral("Someone Else"), QStringLiteral("Miami Open"), i * 3600);
        Filtering f;
        f.followed = {QStringLiteral("Jannik Sinner")};
        QCOMPARE(ids(nextUp(upcoming, f)), (QStringList{"0", "2", "3"}));
        f.followed.clear();
        // With nobody followed, the pin alone is enough to bring in a match that was passed over
        // before.
        f.pinnedID = QStringLiteral("1");
        QCOMPARE(ids(nextUp(upcoming, f)), QStringList{"1"});
        f.pinnedID.clear();
        // With neither a pin nor a followed player the result is empty; it does not fall back to
        // the earliest matches.
        QVERIFY(nextUp(upcoming, f).isEmpty());
    }

    // Past: latest tournaments first; collapsed unless something of interest is in them or the
    // list is filtered; the user's flips apply on top.
    void pastSectionsOpenWhatMatters() {
        // The cups were played five days, one day and three days ago, so the input is neither in
        // rising nor falling order, and the expected New, Middle, Old can only come from sorting.
        // Old Cup holds the followed player and is the one that starts open.
        const QList<Match> finished{
            match("a", MatchState::Finished, "Jannik Sinner", "X Y", "Old Cup", -5 * 86400),
            match("b", MatchState::Finished, "P Q", "R S", "New Cup", -86400),
            match("c", MatchState::Finished, "T U", "V W", "Middle Cup", -3 * 86400)};
        Filtering f;
        f.followed = {QStringLiteral("Jannik Sinner")};
        const auto sections = pastSections(finished, f, {});
        QStringList names;
        QList<bool> collapsed;
        for (const Section& s : sections) {
            names << s.group.name;
            collapsed << s.collapsed;
        }
        QCOMPARE(names, (QStringList{"New Cup", "Middle Cup", "Old Cup"}));
        QCOMPARE(collapsed, (QList<bool>{true, true, false}));

        // The third argument holds flips, not collapsed sections: an id in it reverses whatever
        // the rule chose. New Cup, closed by default, opens, while Old Cup, open by default,
        // closes.
        const QString newCup = sections[0].group.id();
        QVERIFY(!pastSections(finished, f, {newCup})[0].collapsed);
        QVERIFY(pastSections(finished, f, {sections[2].group.id()})[2].collapsed);
        // "cup" is found in all three tournament names and in none of the players, so every
        // section survives the search and the indexes below still point at the same cups.
        f.search = QStringLiteral("cup"); // a search opens them all...
        QVERIFY(!pastSections(finished, f, {})[1].collapsed);
        QVERIFY(pastSections(finished, f, {newCup})[0].collapsed); // ...but a flip stays a flip
        // The same call adds an id that is absent and removes one that is present, so two flips
        // cancel out.
        QCOMPARE(toggled({newCup}, newCup), QSet<QString>());
        QCOMPARE(toggled({}, newCup), QSet<QString>{newCup});
    }

    // Here the set lists collapsed sections directly, unlike the flips that pastSections() takes.
    // The id is the tour, a bar and the tournament name. Indian Wells comes out first although it
    // was passed second, so the indexes are not in input order.
    void liveSectionsFollowTheStoredCollapse() {
        const QList<Match> live{match("1", MatchState::Live, "A B", "C D", "Miami Open"),
                                match("2", MatchState::Live, "E F", "G H", "Indian Wells")};
        const auto sections = liveSections(live, {QStringLiteral("atp|Miami Open")});
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[0].group.name, QStringLiteral("Indian Wells"));
        QVERIFY(!sections[0].collapsed);
        QVERIFY(sections[1].collapsed);
    }

    // Counted from Wednesday the 11th: +2 is Friday the 13th and +6 is Tuesday the 17th, both
    // named by weekday alone. +7 is a Wednesday again and gets "Next" to tell it from today.
    // Anything before yesterday shares one title, as -2 shows.
    void dayTitles_data() {
        QTest::addColumn<int>("days");
        QTest::addColumn<QString>("title");
        QTest::newRow("today") << 0 << "Today";
        QTest::newRow("tomorrow") << 1 << "Tomorrow";
        QTest::newRow("yesterday") << -1 << "Yesterday";
        QTest::newRow("two days back") << -2 << "Earlier";
        QTest::newRow("day after tomorrow") << 2 << "Friday";
        QTest::newRow("six days ahead") << 6 << "Tuesday";
        QTest::newRow("a week ahead") << 7 << "Next Wednesday";
    }
    // Each case uses midnight at the start of the day, which shows that calendar days are compared
    // and not elapsed hours: tomorrow's midnight is only 12 hours after now, and today's is 12
    // hours before it.
    void dayTitles() {
        QFETCH(int, days);
        QFETCH(QString, title);
        QCOMPARE(
            dayTitle(QDateTime(now.date().addDays(days), QTime(0, 0), QTimeZone::utc()), context()),
            title);
    }

    // The offsets give 13:00 on the 11th, then 12:00 and 12:10 on the 12th. That makes one section
    // of one match and one of two, which covers both the singular and the plural count.
    void daySectionTexts() {
        const QList<Match> upcoming{
            match("1", MatchState::Scheduled, "A B", "C D", "Miami Open", 3600),
            match("2", MatchState::Scheduled, "E F", "G H", "Miami Open", 86400),
            match("3", MatchState::Scheduled, "I J", "K L", "Miami Open", 86400 + 600)};
        const auto days = daySections(upcoming, context());
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].title, QStringLiteral("Today"));
        QCOMPARE(days[0].date, QStringLiteral("Mar 11"));
        QCOMPARE(days[0].count, QStringLiteral("1 match"));
        QCOMPARE(days[1].title, QStringLiteral("Tomorrow"));
        QCOMPARE(days[1].count, QStringLiteral("2 matches"));
    }

    // The texts depend on the tab, on whether the list is filtered and, for the live tab, on
    // whether anyone is followed. Until the first list has loaded none of that counts, so the
    // first row sets filtering and follows to true and still expects the loading text.
    void emptyStates_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<bool>("filtering");
        QTest::addColumn<bool>("follows");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("detail");
        const int live = int(ListTab::Live), upcoming = int(ListTab::Upcoming),
                  past = int(ListTab::Past);
        QTest::newRow("before the first list")
            << past << true << true << false << "Loading matches…"
            << "";
        QTest::newRow("live, nobody followed")
            << live << false << false << true << "No live matches"
            << "Right-click a player to follow them and get alerts.";
        QTest::newRow("live, filtered, followed")
            << live << true << true << true << "No live matches match"
            << "Followed players' next matches show above.";
        QTest::newRow("upcoming") << upcoming << false << false << true << "Nothing scheduled"
                                  << "No matches in the next 7 days.";
        QTest::newRow("upcoming, filtered")
            << upcoming << true << false << true << "No upcoming matches match"
            << "Try All, or clear the search.";
        QTest::newRow("past") << past << false << true << true << "No results yet"
                              << "Finished matches from the last 7 days show here.";
        QTest::newRow("past, filtered") << past << true << true << true << "No results match"
                                        << "Try All, or clear the search.";
    }
    // Before the first list, a failed fetch says what failed and offers to try again, on every
    // tab; once a list is in, a failure leaves the tabs' own words (the footer shows it).
    void emptyStateAfterAFailure() {
        const QString timedOut = QStringLiteral("The request timed out.");
        // The three flags are filtering, follows and loaded, all off here. The error text becomes
        // the detail, and the last field of the expected state is refresh, the offer to try again.
        for (const ListTab tab : {ListTab::Live, ListTab::Upcoming, ListTab::Past})
            QCOMPARE(emptyState(tab, false, false, false, timedOut),
                     (EmptyState{QStringLiteral("Couldn’t load matches"), timedOut, true}));
        // With a list loaded, passing the error has to give the same state as not passing one.
        QCOMPARE(emptyState(ListTab::Upcoming, false, false, true, timedOut),
                 emptyState(ListTab::Upcoming, false, false, true));
        QVERIFY(!emptyState(ListTab::Upcoming, false, false, true, timedOut).refresh);
    }
    // No error is passed and the expected refresh is left at its default, so these rows cover the
    // ordinary texts only.
    void emptyStates() {
        QFETCH(int, tab);
        QFETCH(bool, filtering);
        QFETCH(bool, follows);
        QFETCH(bool, loaded);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QCOMPARE(emptyState(ListTab(tab), filtering, follows, loaded), (EmptyState{title, detail}));
    }

    // Only the Live tab with nothing live gives way to Upcoming; Past stays although nothing is
    // live there either. A click on another match moves the pin to it, and a click on the pinned
    // match returns an empty id, which means no pin.
    void showingAndPinning() {
        QCOMPARE(tabOnShow(ListTab::Live, false), ListTab::Upcoming);
        QCOMPARE(tabOnShow(ListTab::Live, true), ListTab::Live);
        QCOMPARE(tabOnShow(ListTab::Past, false), ListTab::Past);
        QCOMPARE(pinAfterClick(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
        QCOMPARE(pinAfterClick(QStringLiteral("a"), QStringLiteral("a")), QString());
    }

    // Each row lists the whole menu in order, with "-" for a separator. Which items appear depends
    // on the match's state, its start date and the key flag; the wording depends on whether its id
    // or players are in the sets that menus() builds.
    void menus_data() {
        QTest::addColumn<Match>("match");
        QTest::addColumn<bool>("key");
        QTest::addColumn<QStringList>("items");
        Match doubles = match("d", MatchState::Live, "x", "y");
        // The builder gives one player a side, so both lists are replaced with pairs. Each of the
        // four players must then get a follow item of their own.
        doubles.sides[0].players = {QStringLiteral("Ann One"), QStringLiteral("Bea Two")};
        doubles.sides[1].players = {QStringLiteral("Cid Three"), QStringLiteral("Dee Four")};
        QTest::newRow("live doubles, with a key")
            << doubles << true << QStringList{"Follow Ann One",
                                              "Follow Bea Two",
                                              "Follow Cid Three",
                                              "Follow Dee Four",
                                              "-",
                                              "Show in Tray",
                                              "Turn Off Live Points",
                                              "Mute Alerts"};
        // A finished match keeps only the follow and pin items. The live points item is missing
        // although there is a key, and so is the one for alerts.
        QTest::newRow("followed and pinned, finished")
            << match("p", MatchState::Finished, "Jannik Sinner", "Carlos Alcaraz") << true
            << QStringList{"Unfollow Jannik Sinner", "Follow Carlos Alcaraz", "-",
                           "Unpin from Tray"};
        // This id is in the switched-off set, yet no live points item appears, because without a
        // key there is nothing to switch. The known start adds the calendar item behind a second
        // separator.
        QTest::newRow("scheduled with a start, no key, switched off and muted")
            << match("m", MatchState::Scheduled, "A B", "C D") << false
            << QStringList{"Follow A B", "Follow C D",     "-", "Show in Tray", "Unmute Alerts",
                           "-",          "Add to Calendar"};
        Match undated = match("u", MatchState::Scheduled, "A B", "C D");
        // Without a start the calendar item goes, and its separator goes with it, so the menu does
        // not end in a bare line.
        undated.startDate.reset();
        QTest::newRow("scheduled without a start")
            << undated << true
            << QStringList{"Follow A B",   "Follow C D",           "-",
                           "Show in Tray", "Turn Off Live Points", "Mute Alerts"};
    }
    void menus() {
        QFETCH(Match, match);
        QFETCH(bool, key);
        QFETCH(QStringList, items);
        // One context serves every row, and the match id picks the case: "p" is the pinned match,
        // "m" is both switched off and muted, and other ids are in none of these. The key flag is
        // the only part that comes from the row.
        const MenuContext context{{QStringLiteral("Jannik Sinner")},
                                  QStringLiteral("p"),
                                  {QStringLiteral("m")},
                                  {QStringLiteral("m")},
                                  key};
        QStringList texts;
        // Separators are told apart by their action, not their text, and turned into "-" so that
        // one list of strings can check both order and grouping.
        for (const MenuItem& item : matchMenu(match, context))
            texts << (item.action == MenuItem::Action::Separator ? QStringLiteral("-") : item.text);
        QCOMPARE(texts, items);
    }

    // The control is offered only if the match is live, is the headline and a key is set; each of
    // these is taken away in turn. The value inside says whether live points are on, while an
    // empty result means there is no switch at all.
    void livePointsSwitchOnlyOnTheHeadline() {
        const Match live = match("h", MatchState::Live, "A B", "C D");
        MenuContext context;
        context.hasLiveAPIKey = true;
        QCOMPARE(livePointsControl(live, QStringLiteral("h"), context), LivePointsControl{true});
        // Switching off leaves the control in place with false inside, so that it can be switched
        // on again.
        context.livePointsOff = {QStringLiteral("h")};
        QCOMPARE(livePointsControl(live, QStringLiteral("h"), context), LivePointsControl{false});
        QVERIFY(!livePointsControl(live, QStringLiteral("other"), context));
        QVERIFY(!livePointsControl(live, std::nullopt, context));
        const Match done = match("h", MatchState::Finished, "A B", "C D");
        QVERIFY(!livePointsControl(done, QStringLiteral("h"), context));
        context.hasLiveAPIKey = false;
        QVERIFY(!livePointsControl(live, QStringLiteral("h"), context));
    }

    // The text is written from the winner's side. The sets are stored as 4-6 6-7 with side 0
    // first, and since side 1 won they read 6-4 7-6. The tiebreak count follows the set: the
    // loser's 5 when it is the only one, the winner's 7 when both are known.
    void finishedScores_data() {
        QTest::addColumn<Match>("match");
        QTest::addColumn<QString>("text"); // empty: no winner line
        QTest::addColumn<int>("winner");
        Match tiebreak = match("t", MatchState::Finished, "A B", "C D");
        tiebreak.sides = scoredSides(QStringLiteral("4-6 6-7"), true);
        tiebreak.sides[1].isWinner = true;
        tiebreak.sides[0].sets[1].tiebreak = 5; // only the loser's count
        QTest::newRow("winner second, loser's tiebreak count") << tiebreak << "6-4 7-6(5)" << 1;
        Match both = tiebreak;
        both.sides[1].sets[1].tiebreak = 7;
        QTest::newRow("both counts: the winner's") << both << "6-4 7-6(7)" << 1;
        Match noWinner = match("n", MatchState::Finished, "A B", "C D");
        QTest::newRow("no winner flag") << noWinner << "" << -1;
        Match retired = tiebreak;
        retired.ending = Ending::Retired;
        QTest::newRow("retired") << retired << "6-4 7-6(5) ret." << 1;
        // The builder still gives this match a 6-4 3-2 score, so the row also shows that a
        // walkover prints "w/o" in place of the sets.
        Match walkover = match("w", MatchState::Finished, "A B", "C D");
        walkover.ending = Ending::Walkover;
        walkover.sides[0].isWinner = true;
        QTest::newRow("walkover") << walkover << "w/o" << 0;
        // Cancellation gives a line even with no winner flagged, unlike the plain match it is
        // copied from. The winner index of 0 only settles which name is written first.
        Match cancelled = noWinner;
        cancelled.ending = Ending::Cancelled;
        QTest::newRow("cancelled: both names, nobody first") << cancelled << "v" << 0;
    }
    // An empty expected text means that no score may be returned. The comparisons below are then
    // skipped, so the -1 in that row is never checked.
    void finishedScores() {
        QFETCH(Match, match);
        QFETCH(QString, text);
        QFETCH(int, winner);
        const auto score = finishedScore(match);
        QCOMPARE(score.has_value(), !text.isEmpty());
        if (score) {
            QCOMPARE(score->text, text);
            QCOMPARE(score->winner, winner);
            QCOMPARE(score->cancelled, match.ending == Ending::Cancelled);
        }
    }

    // Time is cut down, not rounded: 45m 59s reads "45m". At most two units are shown, so 3 days,
    // 4 hours and 2 minutes reads "3d 4h". Less than a minute to go and a start already past both
    // read "soon".
    void countdown_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("45m 59s") << 45 * 60 + 59 << "45m";
        QTest::newRow("an hour") << 3600 << "1h 0m";
        QTest::newRow("a day") << 86400 << "1d 0h";
        QTest::newRow("three days four hours") << 3 * 86400 + 4 * 3600 + 120 << "3d 4h";
        QTest::newRow("last minute") << 59 << "soon";
        QTest::newRow("started") << -600 << "soon";
    }
    void countdown() {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        QCOMPARE(remaining(now, now.addSecs(seconds)), text);
    }

    // The flag says whether the tournament is named. The dot is written only between two parts
    // that exist, so a missing round leaves no loose separator.
    void trailingTexts() {
        Match m = match("x", MatchState::Scheduled, "A B", "C D");
        QCOMPARE(trailing(m, true), QStringLiteral("Miami Open"));
        m.round = QStringLiteral("Round 2");
        QCOMPARE(trailing(m, true), QStringLiteral("Miami Open · Round 2"));
        QCOMPARE(trailing(m, false), QStringLiteral("Round 2"));
    }

    // A full row's header: what it says about the match, by state and by where the row stands.
    void rowHeaders_data() {
        QTest::addColumn<Match>("m");
        QTest::addColumn<bool>("showsTournament");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("status");
        // The text lists the sets and the pair gives the points, 3-2. The last argument is the
        // serving side. Three sets and the tiebreak flag set below make "Set 3 TB".
        Match tiebreak = liveMatch(QStringLiteral("6-4 4-6 6-6"), {"3", "2"}, 0);
        tiebreak.gamePoints->isTiebreak = true;
        tiebreak.round = QStringLiteral("Final");
        tiebreak.court = QStringLiteral("Centre Court");
        QTest::newRow("live, third set tiebreak") << tiebreak << false << "Final · Centre Court"
                                                  << "LIVE · Set 3 TB";
        // Outside a section no heading names the tournament, so tour and tournament lead the line.
        // The court, shown in the row before, is left out here.
        QTest::newRow("outside a section: tour, tournament, round")
            << tiebreak << true << "ATP · Swiss Indoors Basel · Final"
            << "LIVE · Set 3 TB";
        // With no set on the board the status is plain "LIVE", with no set number after it.
        Match noSets = liveMatch(QString());
        noSets.court = QStringLiteral("Court 7");
        QTest::newRow("live without a set yet") << noSets << false << "Court 7"
                                                << "LIVE";
        Match done = match("f", MatchState::Finished, "A One", "B Two");
        done.detail = QStringLiteral("Final");
        QTest::newRow("finished: the detail") << done << false << ""
                                              << "Final";
        // Starts at 15:00 the same day. The detail is filled in too, to show that a known start is
        // preferred to it. The expected text comes from startText(), so this row checks which
        // source is used and not how the time is written.
        Match later = match("s", MatchState::Scheduled, "A One", "B Two",
                            QStringLiteral("Miami Open"), 3 * 3600);
        later.detail = QStringLiteral("Scheduled");
        QTest::newRow("scheduled: when it starts")
            << later << false << "" << *startText(later, context());
        later.startDate.reset();
        QTest::newRow("scheduled without a date: the detail") << later << true << "ATP · Miami Open"
                                                              << "Scheduled";
    }
    void rowHeaders() {
        QFETCH(Match, m);
        QFETCH(bool, showsTournament);
        QFETCH(QString, context);
        QFETCH(QString, status);
        QCOMPARE(contextLine(m, showsTournament), context);
        // The leading colons are needed: QFETCH has declared a local string named context, which
        // hides the function.
        QCOMPARE(statusText(m, ::context()), status);
    }

    // Side 0 is Alcaraz and side 1 is Sinner. The badge depends on points, games, sets and who
    // serves, and the most important name wins when more than one fits.
    void bigPointBadges_data() {
        QTest::addColumn<Match>("m");
        QTest::addColumn<QString>("badge");
        // Side 0 serves at 30-40, so the next point could cost it the game. Sinner would then lead
        // 4-2, which does not end the set, so it is only a break point.
        QTest::newRow("break point for side 1")
            << liveMatch(QStringLiteral("6-4 2-3"), {"30", "40"}, 0) << "Break point Sinner";
        // Alcaraz leads 5-3 and 40-15 while Sinner serves, so this is a break point as well, but
        // set point is what shows. Winning the set 6-3 would only level the sets after 4-6, so it
        // is not a match point.
        QTest::newRow("set point for side 0")
            << liveMatch(QStringLiteral("4-6 5-3"), {"40", "15"}, 1) << "Set point Alcaraz";
        // Alcaraz has won the first set and leads 5-4 with advantage; one more point makes it 6-4
        // 6-4 and ends the match.
        QTest::newRow("match point in a best of three")
            << liveMatch(QStringLiteral("6-4 5-4"), {"AD", "40"}, 0) << "Match point Alcaraz";
        QTest::newRow("an ordinary point")
            << liveMatch(QStringLiteral("6-4 2-3"), {"15", "0"}, 0) << "";
        // The score is that of the first row, which does earn a badge, so only the stale flag can
        // take it away.
        Match stale = liveMatch(QStringLiteral("6-4 2-3"), {"30", "40"}, 0);
        stale.gamePoints->stale = true;
        QTest::newRow("stale points carry no badge") << stale << "";
    }
    void bigPointBadges() {
        QFETCH(Match, m);
        QFETCH(QString, badge);
        QCOMPARE(bigPointText(m).value_or(QString()), badge);
    }

    // A tournament header's count and the line under its title.
    void sectionHeaders() {
        // Wraps matches in a group with a fixed tour and name, because the counts and the location
        // line are worked out from the matches.
        const auto group = [](QList<Match> matches) {
            return TournamentGroup{Tour::Atp, QStringLiteral("Miami Open"), std::move(matches)};
        };
        Match live = match("1", MatchState::Live, "A One", "B Two");
        Match today1 = match("2", MatchState::Scheduled, "C Three", "D Four", "Miami Open", 3600);
        Match today2 = match("3", MatchState::Scheduled, "E Five", "F Six", "Miami Open", 7200);
        Match past = match("4", MatchState::Finished, "G Seven", "H Eight", "Miami Open", -86400);
        // A live match takes over the count: one live and two today gives "1 live". Without one,
        // today's matches are counted, and a group with neither shows its total, in singular or
        // plural.
        QCOMPARE(sectionCount(group({live, today1, today2}), context()), QStringLiteral("1 live"));
        QCOMPARE(sectionCount(group({today1, today2}), context()), QStringLiteral("2 today"));
        QCOMPARE(sectionCount(group({past}), context()), QStringLiteral("1 match"));
        QCOMPARE(sectionCount(group({past, past, past}), context()), QStringLiteral("3 matches"));

        // No matches, and a match with neither venue nor surface, both give no line at all. An
        // empty LocationLine would leave a blank row under the title.
        QCOMPARE(locationLine(group({})), std::nullopt);
        QCOMPARE(locationLine(group({past})), std::nullopt);
        past.venue = QStringLiteral("Hard Rock Stadium");
        QCOMPARE(locationLine(group({past})),
                 (LocationLine{QString(), QStringLiteral("Hard Rock Stadium")}));
        past.surface = CourtSurface{CourtSurface::Kind::Clay, false};
        // The second match has no venue or surface, and that must not blank the line. The surface
        // comes first, then the venue.
        QCOMPARE(locationLine(group({past, live})),
                 (LocationLine{past.surface->label(), QStringLiteral("Hard Rock Stadium")}));
    }

    // Which view draws a row, and what hovering it says.
    void rowViews_data() {
        // Compact mode changes scheduled rows only: live ones stay full and finished ones have
        // their own view. The pin changes the tooltip of the full view; the compact and finished
        // rows here are pinned and still expect the "show" wording.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("compact");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("tooltip");
        const QString show = QStringLiteral("Click to show in tray. Right-click to follow.");
        QTest::newRow("live, comfortable")
            << int(MatchState::Live) << false << false << int(RowView::Full) << show;
        QTest::newRow("live stays full when compact")
            << int(MatchState::Live) << true << true << int(RowView::Full)
            << "Click to unpin from tray. Right-click to follow.";
        QTest::newRow("scheduled, comfortable")
            << int(MatchState::Scheduled) << false << false << int(RowView::Full) << show;
        QTest::newRow("scheduled, compact")
            << int(MatchState::Scheduled) << true << true << int(RowView::Compact)
            << "Click to show in tray. Right-click for more.";
        QTest::newRow("finished, even pinned")
            << int(MatchState::Finished) << false << true << int(RowView::Finished) << show;
    }
    void rowViews() {
        QFETCH(int, state);
        QFETCH(bool, compact);
        QFETCH(bool, pinned);
        QFETCH(int, view);
        QFETCH(QString, tooltip);
        QCOMPARE(int(rowView(MatchState(state), compact)), view);
        QCOMPARE(rowTooltip(RowView(view), pinned), tooltip);
    }

    // The row data the views read: the rank column for both sides once one has a rank, the
    // serve column only for a live match with serve information.
    void rowColumns() {
        // No serving side is passed, so the match has points but no serve information until
        // isServing is set below.
        Match m = liveMatch(QStringLiteral("6-4 2-3"), {"30", "40"});
        m.sides[1].rank = 4;
        // Builds the row data afresh on each call from the match it holds by reference, so every
        // check sees the edit made just before it.
        const auto data = [&] { return ListController::rowData(m, {}, ::context()); };
        QCOMPARE(data().value(QStringLiteral("hasRank")).toBool(), true);
        QCOMPARE(data().value(QStringLiteral("serveInfo")).toBool(), false);
        m.sides[0].isServing = true;
        QCOMPARE(data().value(QStringLiteral("serveInfo")).toBool(), true);
        // A break point can be told only once the server is known; with side 0 serving, 30-40 is
        // one for side 1.
        QCOMPARE(data().value(QStringLiteral("bigPoint")).toString(),
                 QStringLiteral("Break point Sinner"));
        // Reads the first side's sets out of the nested maps. A wrong key gives an empty value and
        // not a crash. In 6-4 2-3 the first set is over, so only the second is marked as current.
        const QVariantList sets =
            data().value(QStringLiteral("sides")).toList().value(0).toMap().value("sets").toList();
        QCOMPARE(sets.value(0).toMap().value(QStringLiteral("current")).toBool(), false);
        QCOMPARE(sets.value(1).toMap().value(QStringLiteral("current")).toBool(), true);
        // The serving flag is still set on the side, so it is the state alone that hides the serve
        // column.
        m.state = MatchState::Scheduled;
        QCOMPARE(data().value(QStringLiteral("serveInfo")).toBool(), false);
        m.sides[1].rank.reset();
        QCOMPARE(data().value(QStringLiteral("hasRank")).toBool(), false);
    }

    // Each menu action writes its set or pin at once; live points also refresh.
    void actionsWriteAtOnce() {
        // The order of declaration matters here: the services refer to the preferences, the
        // sleeper and the fake server, and locals are destroyed in reverse, so all three outlive
        // the store that uses them.
        QTemporaryDir dir;
        Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
        registerStandardDefaults(prefs);
        FakeHttpServer espn;
        espn.answer(200, scoreboard({EspnMatch{"1", "pre", "Jannik Sinner", "Carlos Alcaraz"}}));
        ManualSleeper sleeper;
        StoreServices services{prefs};
        services.sleeper = &sleeper;
        services.espnDirect = [&espn] { return Endpoint{espn.base(), {}}; };
        ScoreStore store(services);
        // The fetch has to finish first, because addToCalendar() below looks the match up by id.
        // The feed's "1" is known to the app as "atp-1".
        QCoro::waitFor(store.refresh());
        RecordingWorkspace workspace;
        MatchActions actions(store, prefs, workspace);

        // Followed names are stored as one string with a line break between them. The name added
        // second ends up first, so the stored order is not the order of adding. A second toggle
        // must remove that name and leave the other alone.
        prefs.set(Keys::followedPlayers, QStringLiteral("Zed Last"));
        actions.toggleFollowed(QStringLiteral("Jannik Sinner"));
        QCOMPARE(prefs.string(Keys::followedPlayers), QStringLiteral("Jannik Sinner\nZed Last"));
        actions.toggleFollowed(QStringLiteral("Jannik Sinner"));
        QCOMPARE(prefs.string(Keys::followedPlayers), QStringLiteral("Zed Last"));

        actions.togglePinned(QStringLiteral("atp-1"));
        QCOMPARE(prefs.string(Keys::pinnedMatchID), QStringLiteral("atp-1"));
        actions.togglePinned(QStringLiteral("atp-1"));
        QCOMPARE(prefs.string(Keys::pinnedMatchID), QString());

        // The request count is taken and the spy connected before the toggle, so that neither the
        // new request nor its end can be missed. A count above the old one proves that the feed
        // was asked again.
        const auto before = espn.requests().size();
        QSignalSpy refreshed(&store, &ScoreStore::refreshFinished);
        actions.toggleLivePoints(QStringLiteral("atp-1"));
        QCOMPARE(prefs.string(Keys::livePointsOffMatchIDs), QStringLiteral("atp-1"));
        QVERIFY(refreshed.wait(5000));
        QVERIFY(espn.requests().size() > before);

        actions.toggleMuted(QStringLiteral("atp-1"));
        QCOMPARE(prefs.string(Keys::mutedMatchIDs), QStringLiteral("atp-1"));

        // The calendar file goes into a directory of its own, which is removed with its contents
        // when the test ends.
        QTemporaryDir calendars;
        QFile::setPermissions(calendars.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner);
        actions.setCalendarDirectory(calendars.path());
        actions.addToCalendar(QStringLiteral("atp-1"));
        QCOMPARE(workspace.opened.size(), 1);
        QVERIFY(workspace.opened.first().startsWith(calendars.path()));
        QVERIFY(workspace.opened.first().endsWith(QStringLiteral("Rallyline-atp-1.ics")));
        // The workspace only notes the path, so the file itself has to be looked for on disk.
        QVERIFY(QFile::exists(workspace.opened.first()));
        QFile::remove(workspace.opened.first());
        actions.addToCalendar(QStringLiteral("gone")); // no such match: nothing happens
        QCOMPARE(workspace.opened.size(), 1);
        // Covers both calls: neither the written file nor the unknown id may sound a beep.
        QCOMPARE(workspace.beeps, 0);
    }

    // "Tomorrow" becomes "Today" at midnight and a zone's change is followed at once, without
    // any publication of the store.
    void daysTurnWithoutAPoll() {
        QTemporaryDir dir;
        Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
        registerStandardDefaults(prefs);
        // Hides the file's fixed time. The store and the day clock read this variable and the zone
        // by reference, so assigning to either one moves time for both. It is 23:00 on the 16th
        // and the match starts at 14:00 on the 17th, hence "Tomorrow" at first.
        QDateTime now = utc(2026, 12, 16, 23, 0);
        QTimeZone zone = QTimeZone::utc();
        StoreServices services{prefs};
        services.clock = [&now] { return now; };
        ScoreStore store(services);
        Match match;
        match.id = QStringLiteral("atp-7");
        match.tournament = QStringLiteral("Swiss Indoors Basel");
        match.state = MatchState::Scheduled;
        match.startDate = utc(2026, 12, 17, 14, 0);
        match.sides = scoredSides(QString());
        // Puts the match into the store directly, with no fetch. The list is created afterwards
        // and must pick up what is already there.
        store.publishDemoStep({match});
        DayClock day([&now] { return now; }, [&zone] { return zone; });
        RecordingWorkspace workspace;
        MatchActions actions(store, prefs, workspace);
        ListController list(store, prefs, actions, &day);
        list.setTab(int(ListTab::Upcoming));
        // Looks the row up by key on every call, since rows may be rewritten. The fallback text
        // makes a missing row fail with a clear message and not as an empty field.
        const auto shown = [&list](const QString& field) {
            for (const auto& row : list.model().rows())
                if (row.key == u"atp-7")
                    return row.data.value(field).toString();
            return QStringLiteral("(no row)");
        };
        // Connected after the match was published, so it starts at zero. The last check of the
        // test can then prove that the texts changed through recheck() alone.
        QSignalSpy published(&store, &ScoreStore::published);
        QCOMPARE(shown(QStringLiteral("day")), QStringLiteral("Tomorrow"));
        QCOMPARE(shown(QStringLiteral("time")), QStringLiteral("14:00"));

        now = now.addSecs(2 * 60 * 60); // midnight passed (or a resume two hours later)
        day.recheck();
        QCOMPARE(shown(QStringLiteral("day")), QStringLiteral("Today"));

        // Los Angeles is eight hours behind UTC in December, so 01:00 on the 17th becomes 17:00 on
        // the 16th and the 14:00 start becomes 06:00. Both the day and the time have to change
        // although the clock stood still.
        zone = QTimeZone("America/Los_Angeles"); // 17:00 on the 16th there: the 17th is tomorrow
        day.recheck();
        QCOMPARE(shown(QStringLiteral("day")), QStringLiteral("Tomorrow"));
        QCOMPARE(shown(QStringLiteral("time")), QStringLiteral("06:00"));
        QCOMPARE(published.size(), 0);
    }

    // The list over the demo: labels, the featured match kept out of the rows, and a demo step
    // that changes scores updates rows in place.
    void controllerFollowsTheStore() {
        // The references below point into the rig, which owns the store, the preferences, the
        // clock and the sleeper. It is declared first so that it outlives the actions and the list
        // built on them.
        DemoRig rig(0.5);
        ScoreStore& store = *rig.store;
        Preferences& prefs = rig.prefs;
        QDateTime& clock = rig.clock;
        ManualSleeper& sleeper = rig.sleeper;
        RecordingWorkspace workspace;
        MatchActions actions(store, prefs, workspace);
        ListController list(store, prefs, actions);

        QCOMPARE(list.featured().value(QStringLiteral("id")).toString(),
                 QStringLiteral("demo-atp-final"));
        QCOMPARE(list.tabLabels().value(0), QStringLiteral("Live 1"));
        QStringList keys;
        for (const auto& row : list.model().rows())
            keys << row.key;
        QVERIFY(!keys.contains(QStringLiteral("demo-atp-final")));
        QVERIFY(keys.contains(QStringLiteral("demo-wta-colina")));

        // The spies are connected before the step so that they see all of its signals. A reset or
        // an inserted row would mean the list was rebuilt; only dataChanged is expected.
        QSignalSpy reset(&list.model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&list.model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&list.model(), &QAbstractItemModel::dataChanged);
        QSignalSpy published(&store, &ScoreStore::matchesChanged);
        // The clock moves before the sleeper is woken, so that the step that then runs reads the
        // new time.
        clock = clock.addMSecs(2500);
        sleeper.wake();
        // The step finishes in the event loop, so this waits for the signal. The row checks after
        // it are meaningful only once it has arrived.
        QTRY_COMPARE(published.size(), 1);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(inserted.size(), 0);
        QVERIFY(changed.size() >= 1);

        // The menu acts on the preferences the list reads.
        const QVariantList menu = list.menu(QStringLiteral("demo-wta-colina"));
        QVERIFY(!menu.isEmpty());
        // Goes the way a menu click does. The pin must reach the preferences, and the featured
        // match must follow it at once, with no new demo step in between.
        list.trigger(QStringLiteral("demo-wta-colina"), QStringLiteral("pin"), QString());
        QCOMPARE(prefs.string(Keys::pinnedMatchID), QStringLiteral("demo-wta-colina"));
        QCOMPARE(list.featured().value(QStringLiteral("id")).toString(),
                 QStringLiteral("demo-wta-colina"));

        // Rows kept from earlier publications are written again when the followed set changes.
        list.setTab(int(ListTab::Upcoming));
        // Finds the first row that is a real match and not yet highlighted, since only such a row
        // can show the change. The size is tested first in the condition, so the index stays in
        // range, and the check after the loop stops the test if no such row exists.
        qsizetype plain = 0;
        while (plain < list.model().rows().size() &&
               (list.model().rows()[plain].data.value(QStringLiteral("highlighted")).toBool() ||
                list.model().rows()[plain].data.contains(QStringLiteral("placeholder"))))
            ++plain;
        QVERIFY(plain < list.model().rows().size());
        // Fetches the row again on each call, because a copy taken now would not show the rewrite.
        // It relies on the row keeping its place when the player is followed.
        const auto firstRow = [&list, plain] { return list.model().rows()[plain].data; };
        QVERIFY(!firstRow().value(QStringLiteral("highlighted")).toBool());
        const QString player = firstRow()
                                   .value(QStringLiteral("sides"))
                                   .toList()
                                   .first()
                                   .toMap()
                                   .value(QStringLiteral("name"))
                                   .toString();
        actions.toggleFollowed(player);
        QVERIFY(firstRow().value(QStringLiteral("highlighted")).toBool());
        QVERIFY(firstRow()
                    .value(QStringLiteral("sides"))
                    .toList()
                    .first()
                    .toMap()
                    .value(QStringLiteral("followed"))
                    .toBool());

        // Back to Live, because showing() changes the tab only from there.
        list.setTab(int(ListTab::Live));

        // Nothing live once filtered away: showing the list picks Upcoming.
        list.setSearch(QStringLiteral("nobody at all"));
        // With no live match left the label drops its number altogether and does not read "Live
        // 0".
        QCOMPARE(list.tabLabels().value(0), QStringLiteral("Live"));
        QVERIFY(list.isEmpty());
        QCOMPARE(list.emptyTitle(), QStringLiteral("No live matches match"));
        list.showing();
        QCOMPARE(list.tab(), int(ListTab::Upcoming));
    }
};

// Gives the tests an event loop without a window system, which the waits on signals need. The
// include after it brings in the code moc generates, needed because the Q_OBJECT class is defined
// in a .cpp file.
QTEST_GUILESS_MAIN(TestListRules)
#include "tst_listrules.moc"
