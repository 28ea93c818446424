#include "menubar/trayrenderer.h"
#include "model/statustext.h"
#include "support/matchbuilder.h"

#include <QSet>
#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

const DateContext context{utc(2026, 3, 10, 12), QTimeZone::utc(), QLocale::c()};

LabelContent shown(const std::optional<Match>& headline, qsizetype live = 1) {
    return StatusText::content(headline, live, context);
}

Match finishedMatch() {
    Match m = liveMatch(QString());
    m.state = MatchState::Finished;
    m.sides = scoredSides(QStringLiteral("6-3 4-6 7-6"), true);
    m.sides[0].isWinner = true;
    return m;
}

Match scheduledIn(qint64 seconds) {
    Match m = liveMatch(QString());
    m.state = MatchState::Scheduled;
    m.startDate = context.now.addSecs(seconds);
    return m;
}

// The first and last row between `from` and `to` with a pixel off the plate's colour.
std::pair<int, int> inkRows(const QImage& image, int from, int to) {
    const QRgb plate = image.pixel(0, 8);
    int first = -1, last = -1;
    for (int y = from; y < to; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (image.pixel(x, y) != plate) {
                first = first < 0 ? y : first;
                last = y;
            }
    return {first, last};
}

} // namespace

class TestTrayRenderer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // GNOME's tray is 16 pixels high: its icon is drawn for that size, not shrunk from 22.
    void sixteenPixelScoreIsCrisp_data() {
        QTest::addColumn<Match>("match");
        QTest::newRow("live, break point") << liveMatch(
            QStringLiteral("6-3 2-4"), {QStringLiteral("15"), QStringLiteral("40")}, 0);
        QTest::newRow("tiebreak, match point")
            << liveMatch(QStringLiteral("6-3 6-6"), {QStringLiteral("6"), QStringLiteral("5")}, 1);
        QTest::newRow("two-digit games") << liveMatch(QStringLiteral("6-3 10-8"));
        QTest::newRow("finished: sets won") << finishedMatch();
    }
    void sixteenPixelScoreIsCrisp() {
        QFETCH(Match, match);
        const QImage image = TrayRenderer::icon(shown(match), 16);
        QCOMPARE(image.size(), QSize(16, 16));
        // On whole pixels: away from the plate's rounded edge only the plate and the inks
        // (white, orange, dimmed white, the serve dot), none of the grey blends of a shrunk
        // picture.
        QSet<QRgb> colours;
        for (int y = 1; y < 15; ++y)
            for (int x = 1; x < 15; ++x)
                colours << image.pixel(x, y);
        QVERIFY2(colours.size() <= 4, qPrintable(QString::number(colours.size())));
        // Two rows of digits 6 pixels high, apart (the edge rows are the plate's rounding).
        const auto top = inkRows(image, 1, 8);
        const auto bottom = inkRows(image, 8, 15);
        QCOMPARE(top.second - top.first + 1, 6);
        QCOMPARE(bottom.second - bottom.first + 1, 6);
        QVERIFY(bottom.first - top.second > 1);
    }

    // Every kind has its 16-pixel copy on its own dark plate, so it reads on light and dark
    // panels alike, and no two kinds look the same (a match about to start shows the clock
    // as one starting later does).
    void everyKindAtSixteenPixels() {
        Match threeSides = liveMatch(QStringLiteral("3-2"));
        threeSides.sides << threeSides.sides[0];
        const LabelContent board = shown(liveMatch(QStringLiteral("6-3 2-4")));
        const QList<LabelContent> kinds{
            shown(std::nullopt, 0),      shown(std::nullopt, 3), shown(std::nullopt, 12),
            shown(scheduledIn(7200), 0), shown(threeSides),      board,
        };
        QList<QImage> images;
        for (const LabelContent& content : kinds) {
            const QImage image = TrayRenderer::icon(content, 16);
            int opaque = 0, light = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) {
                    opaque += qAlpha(image.pixel(x, y)) > 200 ? 1 : 0;
                    light += qGray(image.pixel(x, y)) > 200 ? 1 : 0;
                }
            QVERIFY2(opaque >= 240, qPrintable(QString::number(opaque))); // but the corners
            QVERIFY2(light >= 12, qPrintable(QString::number(light)));    // the drawing itself
            QVERIFY(!images.contains(image));
            images << image;
        }
        // The tint of a flash changes the plate.
        QVERIFY(TrayRenderer::icon(board, 16, 1, true) != images.last());
    }

    // A slot a little larger than 16 gets the same pixels in its middle, not a blurred copy
    // of the 22 design; larger slots keep that design.
    void slotsNearSixteen() {
        const LabelContent board = shown(liveMatch(QStringLiteral("6-3 2-4")));
        const QImage sixteen = TrayRenderer::icon(board, 16);
        const QImage eighteen = TrayRenderer::icon(board, 18);
        QCOMPARE(eighteen.size(), QSize(18, 18));
        QCOMPARE(eighteen.copy(1, 1, 16, 16), sixteen);
        QCOMPARE(qAlpha(eighteen.pixel(0, 9)), 0);
        const QImage twentyTwo = TrayRenderer::icon(board, 22);
        QCOMPARE(twentyTwo.size(), QSize(22, 22));
        QVERIFY(twentyTwo.copy(3, 3, 16, 16) != sixteen);
    }

    // The label picture carries the flash's glow behind its content; at rest it is clear.
    void labelPictureFlash() {
        const LabelContent board = shown(liveMatch(QStringLiteral("6-3 2-4")));
        const auto corner = [&board](double flash) {
            const QImage picture =
                TrayRenderer::label(board, MenubarScoreStyle::AllSets, false, flash, false, 1);
            return qAlpha(picture.pixel(2, picture.height() / 2));
        };
        QCOMPARE(corner(0), 0);
        QVERIFY(corner(StatusText::flashPeak) > 100);
    }
};

QTEST_MAIN(TestTrayRenderer)
#include "tst_trayrenderer.moc"
