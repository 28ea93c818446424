#include "list/listrules.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;
using namespace rl::test;
using namespace rl::ListRules;

namespace {

const QDateTime now = utc(2026, 3, 11, 12); // a Wednesday

DateContext context() {
    return {now, QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates)};
}

Match match(const QString& id, MatchState state, const QString& a, const QString& b,
            const QString& tournament = QStringLiteral("Miami Open"), qint64 startOffset = 0) {
    Match m = liveMatch(state == MatchState::Scheduled ? QString() : QStringLiteral("6-4 3-2"));
    m.id = id;
    m.state = state;
    m.tournament = tournament;
    m.sides = scoredSides(state == MatchState::Scheduled ? QString() : QStringLiteral("6-4 3-2"),
                          state == MatchState::Finished, a, b);
    m.startDate = now.addSecs(startOffset);
    return m;
}

} // namespace

class TestListRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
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
        f.search.clear();
        f.filter = ListFilter::Following;
        f.followed = {QStringLiteral("Taylor Fritz")};
        QCOMPARE(ids(visible(all, f)), QStringList{"3"});
        f.headlineID.reset(); // no card: nothing hidden
        f.filter = ListFilter::All;
        f.showDoubles = false;
        QCOMPARE(ids(visible(all, f)), (QStringList{"1", "2", "3"}));
    }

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
        f.pinnedID = QStringLiteral("1");
        QCOMPARE(ids(nextUp(upcoming, f)), QStringList{"1"});
        f.pinnedID.clear();
        QVERIFY(nextUp(upcoming, f).isEmpty());
    }

    // Past: latest tournaments first; collapsed unless something of interest is in them or the
    // list is filtered; the user's flips apply on top.
    void pastSectionsOpenWhatMatters() {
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

        const QString newCup = sections[0].group.id();
        QVERIFY(!pastSections(finished, f, {newCup})[0].collapsed);
        QVERIFY(pastSections(finished, f, {sections[2].group.id()})[2].collapsed);
        f.search = QStringLiteral("cup"); // a search opens them all...
        QVERIFY(!pastSections(finished, f, {})[1].collapsed);
        QVERIFY(pastSections(finished, f, {newCup})[0].collapsed); // ...but a flip stays a flip
        QCOMPARE(toggled({newCup}, newCup), QSet<QString>());
        QCOMPARE(toggled({}, newCup), QSet<QString>{newCup});
    }

    void liveSectionsFollowTheStoredCollapse() {
        const QList<Match> live{match("1", MatchState::Live, "A B", "C D", "Miami Open"),
                                match("2", MatchState::Live, "E F", "G H", "Indian Wells")};
        const auto sections = liveSections(live, {QStringLiteral("atp|Miami Open")});
        QCOMPARE(sections.size(), 2);
        QCOMPARE(sections[0].group.name, QStringLiteral("Indian Wells"));
        QVERIFY(!sections[0].collapsed);
        QVERIFY(sections[1].collapsed);
    }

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
    void dayTitles() {
        QFETCH(int, days);
        QFETCH(QString, title);
        QCOMPARE(
            dayTitle(QDateTime(now.date().addDays(days), QTime(0, 0), QTimeZone::utc()), context()),
            title);
    }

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
    void emptyStates() {
        QFETCH(int, tab);
        QFETCH(bool, filtering);
        QFETCH(bool, follows);
        QFETCH(bool, loaded);
        QFETCH(QString, title);
        QFETCH(QString, detail);
        QCOMPARE(emptyState(ListTab(tab), filtering, follows, loaded), (EmptyState{title, detail}));
    }

    void showingAndPinning() {
        QCOMPARE(tabOnShow(ListTab::Live, false), ListTab::Upcoming);
        QCOMPARE(tabOnShow(ListTab::Live, true), ListTab::Live);
        QCOMPARE(tabOnShow(ListTab::Past, false), ListTab::Past);
        QCOMPARE(pinAfterClick(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("b"));
        QCOMPARE(pinAfterClick(QStringLiteral("a"), QStringLiteral("a")), QString());
    }
};

QTEST_GUILESS_MAIN(TestListRules)
#include "tst_listrules.moc"
