#include "demo/demofeed.h"
#include "menubar/miniscoreboard.h"
#include "menubar/popoverwindow.h"
#include "menubar/pulse.h"
#include "menubar/statuslabel.h"
#include "menubar/trayrenderer.h"
#include "model/preferencekeys.h"
#include "platform/preferences.h"
#include "platform/statusnotifieritem.h"
#include "settings/settingswindow.h"
#include "store/scorestore.h"
#include "support/localetext.h"
#include "support/matchbuilder.h"
#include "support/storeharness.h"

#include <QSignalSpy>
#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

const QDateTime now = utc(2026, 3, 10, 12);

DateContext context() {
    return {now, QTimeZone::utc(), QLocale(QLocale::English, QLocale::UnitedStates)};
}

Match scheduledIn(qint64 seconds) {
    Match m = liveMatch(QString());
    m.state = MatchState::Scheduled;
    m.startDate = now.addSecs(seconds);
    return m;
}

// 6-3 2-4, side 0 serving, 15-40: a break point for side 1.
Match breakPointMatch() {
    Match m = liveMatch(QStringLiteral("6-3 2-4"), {QStringLiteral("15"), QStringLiteral("40")}, 0);
    m.sides[0].isServing = true;
    return m;
}

QString cells(const QList<MiniScoreboard::Cell>& list) {
    QStringList out;
    for (const auto& c : list)
        out << c.text + (c.bold ? QStringLiteral("b") : QString()) +
                   (c.highlighted ? QStringLiteral("h") : QString()) +
                   (c.opacity < 1 ? QStringLiteral("~") : QString());
    return out.join(u' ');
}

} // namespace

class TestStatusLabel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void content_data() {
        QTest::addColumn<std::optional<Match>>("headline");
        QTest::addColumn<int>("live");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("summary");
        using Kind = LabelContent::Kind;
        QTest::newRow("three live, no headline")
            << std::optional<Match>() << 3 << int(Kind::LiveCount) << "3 live"
            << "Rallyline: 3 live matches";
        QTest::newRow("one live still says matches")
            << std::optional<Match>() << 1 << int(Kind::LiveCount) << "1 live"
            << "Rallyline: 1 live matches";
        QTest::newRow("nothing at all") << std::optional<Match>() << 0 << int(Kind::Racket) << ""
                                        << "Rallyline";
        QTest::newRow("starts in 30 minutes")
            << std::optional(scheduledIn(1800)) << 0 << int(Kind::MatchText)
            << "Alcaraz v Sinner · Today 12:30 PM"
            << "";
        QTest::newRow("starts in 2 hours")
            << std::optional(scheduledIn(7200)) << 0 << int(Kind::StartsLater) << "2:00 PM"
            << "";
        QTest::newRow("start passed, still scheduled")
            << std::optional(scheduledIn(-600)) << 0 << int(Kind::MatchText)
            << "Alcaraz v Sinner · Today 11:50 AM"
            << "";
        Match finished = liveMatch(QStringLiteral("6-4 6-4"));
        finished.state = MatchState::Finished;
        finished.sides = scoredSides(QStringLiteral("6-4 6-4"), true);
        finished.sides[0].isWinner = true;
        QTest::newRow("finished: the scoreboard")
            << std::optional(finished) << 0 << int(Kind::Scoreboard) << "ALCARAZ 6 6 │ SINNER 4 4"
            << "";
        Match three = liveMatch(QStringLiteral("3-2"));
        three.sides << three.sides[0];
        QTest::newRow("three sides: text")
            << std::optional(three) << 1 << int(Kind::MatchText) << ""
            << "";
        QTest::newRow("live with points")
            << std::optional(breakPointMatch()) << 1 << int(Kind::Scoreboard)
            << "• ALCARAZ 6 2 15 │ SINNER 3 4 40"
            << "";
    }
    void content() {
        QFETCH(std::optional<Match>, headline);
        QFETCH(int, live);
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(QString, summary);
        const LabelContent c = StatusText::content(headline, live, context());
        QCOMPARE(int(c.kind), kind);
        if (kind != int(LabelContent::Kind::MatchText) || !text.isEmpty())
            QCOMPARE(plainSpaces(StatusText::labelText(c, MenubarScoreStyle::AllSets, false)),
                     text);
        if (!summary.isEmpty())
            QCOMPARE(plainSpaces(StatusText::summary(headline, live, context(),
                                                     QStringLiteral("Rallyline"))),
                     summary);
    }

    void scoreLines_data() {
        QTest::addColumn<Match>("match");
        QTest::addColumn<bool>("setsWon");
        QTest::addColumn<bool>("flags");
        QTest::addColumn<QString>("line");
        QTest::newRow("sets won, live")
            << breakPointMatch() << true << false << "• ALCARAZ 1 · 2 15 │ SINNER 0 · 4 40";
        Match finished = breakPointMatch();
        finished.state = MatchState::Finished;
        finished.gamePoints.reset();
        QTest::newRow("sets won, finished: counts only")
            << finished << true << false << "ALCARAZ 1 │ SINNER 0";
        Match flagged = liveMatch(QStringLiteral("1-0"));
        flagged.sides[0].countries = {QStringLiteral("esp")};
        QTest::newRow("flags after the name")
            << flagged << false << true << "ALCARAZ 🇪🇸 1 │ SINNER 0";
        QTest::newRow("no sets yet")
            << liveMatch(QString()) << false << false << "ALCARAZ │ SINNER";
    }
    void scoreLines() {
        QFETCH(Match, match);
        QFETCH(bool, setsWon);
        QFETCH(bool, flags);
        QFETCH(QString, line);
        QCOMPARE(
            StatusText::scoreLine(
                match, setsWon ? MenubarScoreStyle::SetsWon : MenubarScoreStyle::AllSets, flags),
            line);
    }

    void flashRules_data() {
        QTest::addColumn<std::optional<ScoreSignature>>("last");
        QTest::addColumn<std::optional<ScoreSignature>>("next");
        QTest::addColumn<bool>("flashes");
        const ScoreSignature at43{QStringLiteral("a"), true, {4, 3}};
        const ScoreSignature at44{QStringLiteral("a"), true, {4, 4}};
        ScoreSignature other = at44;
        other.matchID = QStringLiteral("b");
        ScoreSignature ended = at44;
        ended.isLive = false;
        QTest::newRow("game ended") << std::optional(at43) << std::optional(at44) << true;
        QTest::newRow("points only") << std::optional(at43) << std::optional(at43) << false;
        QTest::newRow("first value")
            << std::optional<ScoreSignature>() << std::optional(at44) << false;
        QTest::newRow("another match") << std::optional(at43) << std::optional(other) << false;
        QTest::newRow("match over") << std::optional(at43) << std::optional(ended) << false;
        QTest::newRow("headline gone")
            << std::optional(at43) << std::optional<ScoreSignature>() << false;
    }
    void flashRules() {
        QFETCH(std::optional<ScoreSignature>, last);
        QFETCH(std::optional<ScoreSignature>, next);
        QFETCH(bool, flashes);
        QCOMPARE(StatusText::flashes(last, next), flashes);
    }

    void flashCurve() {
        QCOMPARE(StatusText::flashOpacity(0), 0.0);
        QVERIFY(StatusText::flashOpacity(0.075) > 0.225); // eases out: more than half way
        QCOMPARE(StatusText::flashOpacity(0.15), 0.45);
        QCOMPARE(StatusText::flashOpacity(0.39), 0.45);
        QVERIFY(StatusText::flashOpacity(1.0) < 0.45 && StatusText::flashOpacity(1.0) > 0);
        QCOMPARE(StatusText::flashOpacity(1.6), 0.0);
    }

    // The label object: nothing flashes for the first value, the first change after start or a
    // new pin; a game change of the pinned live match does.
    void labelFlashesOnAGameOfTheHeadline() {
        DemoRig rig(0.99); // the receiver wins every point: a game ends every four steps
        ScoreStore& store = *rig.store;
        Preferences& prefs = rig.prefs;
        ManualSleeper& sleeper = rig.sleeper;
        QDateTime& clock = rig.clock;
        StatusLabel label(store, prefs, [&clock] {
            return DateContext{clock, QTimeZone::utc(), QLocale::c()};
        });
        QCOMPARE(label.content().kind, LabelContent::Kind::Scoreboard);
        QVERIFY(label.summary().startsWith(QStringLiteral("Rallyline: ")));
        QSignalSpy flashing(&label, &StatusLabel::flashingChanged);
        // The tooltip picture is redrawn when the flash starts and ends, where the curve is 0:
        // it shows the flash at its peak or it never shows it.
        QList<double> held;
        connect(&label, &StatusLabel::flashingChanged, this,
                [&held, &label] { held << label.heldFlashOpacity(); });
        QSignalSpy changed(&label, &StatusLabel::changed);
        QSignalSpy published(&store, &ScoreStore::matchesChanged);
        const auto games = [&label] { return StatusText::signature(label.content().match)->games; };
        // Steps until the headline's games change.
        const auto nextGame = [&] {
            const auto before = games();
            for (int i = 0; i < 8 && games() == before; ++i) {
                const auto seen = published.size();
                clock = clock.addMSecs(2500);
                sleeper.wake();
                QTRY_COMPARE(published.size(), seen + 1);
            }
            QVERIFY(games() != before);
        };

        nextGame();
        QCOMPARE(flashing.size(), 0); // the first change after the label showed
        nextGame();
        QCOMPARE(flashing.size(), 1);
        QVERIFY(label.isFlashing());
        QTRY_VERIFY_WITH_TIMEOUT(!label.isFlashing(), 3000);
        QCOMPARE(flashing.last().first().toBool(), false);
        QCOMPARE(held, (QList<double>{StatusText::flashPeak, 0}));

        const auto before = changed.size();
        prefs.set(Keys::pinnedMatchID, QStringLiteral("demo-wta-colina"));
        QCOMPARE(changed.size(), before + 1);
        prefs.set(Keys::menubarScoreStyle, QStringLiteral("setsWon"));
        QCOMPARE(label.style(), MenubarScoreStyle::SetsWon);
        QCOMPARE(flashing.size(), 2);
    }

    void scoreboardCells_data() {
        QTest::addColumn<Match>("match");
        QTest::addColumn<bool>("setsWon");
        QTest::addColumn<QString>("row0");
        QTest::addColumn<QString>("row1");
        QTest::newRow("all sets, live") << breakPointMatch() << false << "• ALCARAZ | 6b 2bh | 15"
                                        << "SINNER | 3~ 4bh | 40!";
        QTest::newRow("sets won, live") << breakPointMatch() << true << "• ALCARAZ | 1b 2bh ‖ | 15"
                                        << "SINNER | 0b 4bh ‖ | 40!";
        Match finished = liveMatch(QStringLiteral("6-3 6-4"));
        finished.state = MatchState::Finished;
        finished.sides = scoredSides(QStringLiteral("6-3 6-4"), true);
        finished.sides[0].isWinner = true;
        QTest::newRow("sets won, finished") << finished << true << "ALCARAZ* | 2b ‖ |"
                                            << "SINNER | 0b ‖ |";
        Match stale = breakPointMatch();
        stale.gamePoints->stale = true;
        stale.sides[0].sets.clear();
        stale.sides[1].sets.clear();
        QTest::newRow("no sets yet, stale points") << stale << false << "• ALCARAZ |  | 15~"
                                                   << "SINNER |  | 40~";
    }
    void scoreboardCells() {
        QFETCH(Match, match);
        QFETCH(bool, setsWon);
        QFETCH(QString, row0);
        QFETCH(QString, row1);
        const auto rows = MiniScoreboard::rows(
            match, setsWon ? MenubarScoreStyle::SetsWon : MenubarScoreStyle::AllSets, false);
        QStringList described;
        for (const auto& row : rows) {
            QString points;
            if (row.points)
                points = row.points->text +
                         (row.points->opacity < 1 ? QStringLiteral("~") : QString()) +
                         (row.pointsBig ? QStringLiteral("!") : QString());
            described << (row.serving ? QStringLiteral("• ") : QString()) + row.name +
                             (row.nameBold ? QStringLiteral("*") : QString()) +
                             QStringLiteral(" | ") + cells(row.sets) +
                             (row.divider ? QStringLiteral(" ‖") : QString()) +
                             QStringLiteral(" |") + (points.isEmpty() ? QString() : u' ' + points);
        }
        QCOMPARE(described.value(0), row0);
        QCOMPARE(described.value(1), row1);
    }

    // The pictures: one smoke check that each form draws something at the tray's sizes.
    void picturesDraw() {
        const auto inked = [](const QImage& image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
            return count;
        };
        const LabelContent board = StatusText::content(breakPointMatch(), 1, context());
        const QImage icon = TrayRenderer::icon(board, 22);
        QCOMPARE(icon.size(), QSize(22, 22));
        QVERIFY(inked(icon) > 200);
        const QImage label =
            TrayRenderer::label(board, MenubarScoreStyle::AllSets, false, 0, false, 1);
        QCOMPARE(label.height(), 22);
        QVERIFY(label.width() >
                MiniScoreboard::measure(
                    MiniScoreboard::rows(breakPointMatch(), MenubarScoreStyle::AllSets, false))
                    .width());
        const LabelContent racket = StatusText::content(std::nullopt, 0, context());
        QVERIFY(inked(TrayRenderer::icon(racket, 48)) > 500);
        // The racket alone is 12 points of padding wider than its glyph.
        QCOMPARE(
            TrayRenderer::label(racket, MenubarScoreStyle::AllSets, false, 0, false, 1).width(),
            27);
    }

    void pulse() {
        QCOMPARE(Pulse::phase(0, 1.8), 1.0);
        const double low = Pulse::phase(0.9, 1.8);
        QVERIFY(qAbs(low) < 1e-9);
        QCOMPARE(Pulse::opacity(low, Pulse::liveDot.minOpacity), 0.35);
        QCOMPARE(Pulse::opacity(Pulse::phase(0.8, 1.6), Pulse::serveIndicator.minOpacity), 0.3);
        QCOMPARE(Pulse::scale(Pulse::phase(0.8, 1.6), Pulse::serveIndicator.minScale), 0.75);

        PulseVisibility visible(false);
        PulseClock clock(&visible);
        QVERIFY(!clock.animating());
        visible.setVisible(true);
        QVERIFY(clock.animating());
        QSignalSpy ticks(&clock, &PulseClock::tick);
        clock.setReduceMotion(true);
        QVERIFY(!clock.animating());
        QCOMPARE(ticks.size(), 1); // one last redraw, at full opacity and size
        QCOMPARE(clock.phaseAt(clock.seconds() + 0.9, 1.8), 1.0);
        QTest::qWait(250);
        QCOMPARE(ticks.size(), 1);
    }

    void popoverPlacement_data() {
        QTest::addColumn<QPoint>("anchor");
        QTest::addColumn<QPoint>("position");
        // A 1920 x 1080 screen whose panel takes 30 pixels at the top or bottom.
        QTest::newRow("top panel: below the click") << QPoint(1000, 15) << QPoint(800, 34);
        QTest::newRow("bottom panel: above the click") << QPoint(1000, 1065) << QPoint(800, 545);
        QTest::newRow("right edge: kept inside") << QPoint(1910, 15) << QPoint(1515, 34);
    }
    void popoverPlacement() {
        QFETCH(QPoint, anchor);
        QFETCH(QPoint, position);
        const QRect screen(0, 0, 1920, 1080);
        const QRect available =
            anchor.y() < 540 ? QRect(0, 30, 1920, 1050) : QRect(0, 0, 1920, 1050);
        QCOMPARE(popoverPosition(available, screen, anchor, QSize(400, 500)), position);
    }

    void settingsWindowSizes() {
        QCOMPARE(settingsWindowSize(std::nullopt), QSize(440, 720));
        QCOMPARE(settingsWindowSize(1050), QSize(440, 720));
        QCOMPARE(settingsWindowSize(600), QSize(440, 540));
    }

    // Plasma reads each pixel as big-endian ARGB, not premultiplied.
    void iconBytesInNetworkOrder() {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setPixel(0, 0, 0x80FF0000);
        const SniPixmap pixmap = SniPixmap::fromImage(image);
        QCOMPARE(pixmap.bytes, QByteArray::fromHex("80ff0000"));
    }
};

QTEST_MAIN(TestStatusLabel)
#include "tst_statuslabel.moc"
