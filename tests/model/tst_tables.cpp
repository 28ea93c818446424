/*
 * Pins the lookup tables for court surfaces, tournament badges, country codes and venue names, and
 * the memory of surfaces learned per tournament. The data-driven slots carry surfaces as text such
 * as "clay|indoor", which describe() produces from the optional value, so a missing surface can
 * stand in a column too. The memory is tested in both directions: applyRemembered() puts stored
 * texts onto matches, and remember() turns matches into an updated map, or into nothing when there
 * is nothing to write.
 */
#include "model/flags.h"
#include "model/surfacetable.h"
#include "model/tournamenttier.h"
#include "support/matchbuilder.h"

#include <QTest>

using namespace rl;
using namespace rl::test;

namespace {

// Uses the same text form as the stored memory, so expected columns and remembered values read
// alike; "none" stands for no surface.
QString describe(const std::optional<CourtSurface>& surface) {
    return surface ? SurfaceTable::memoryValue(*surface) : QStringLiteral("none");
}

// The marker keeps an absent venue apart from an empty one, which would be passed on as a real but
// empty string.
std::optional<QString> optionalText(const QString& text) {
    return text == u"-" ? std::nullopt : std::optional(text);
}

} // namespace

class TestTables : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void surfaceAndBadge_data() {
        QTest::addColumn<bool>("wta");
        QTest::addColumn<QString>("tournament");
        QTest::addColumn<QString>("venue"); // "-": absent
        QTest::addColumn<QString>("surface");
        QTest::addColumn<QString>("badge"); // "-": absent

        // The venue contradicts the tournament on purpose: the name alone has to decide, or
        // Melbourne could pull the result away from grass.
        QTest::newRow("wimbledon anywhere") << false << "Wimbledon"
                                            << "Melbourne"
                                            << "grass|outdoor"
                                            << "Slam";
        QTest::newRow("wimbledon on the women's tour") << true << "Wimbledon"
                                                       << "-"
                                                       << "grass|outdoor"
                                                       << "Slam";
        // The capitals check that names match regardless of case.
        QTest::newRow("atp finals in any case") << false << "Nitto ATP FINALS"
                                                << "Turin"
                                                << "hard|indoor"
                                                << "Finals";
        QTest::newRow("wta finals") << true << "WTA Finals Riyadh"
                                    << "Riyadh"
                                    << "hard|indoor"
                                    << "Finals";
        QTest::newRow("rolex paris masters") << false << "Rolex Paris Masters"
                                             << "Paris"
                                             << "hard|indoor"
                                             << "1000";
        // surface() is not given the tour, so the name still yields hard|indoor, while badge() is
        // given it and finds nothing for the women's tour.
        QTest::newRow("paris name on the women's tour") << true << "Rolex Paris Masters"
                                                        << "-"
                                                        << "hard|indoor"
                                                        << "-";
        QTest::newRow("stuttgart indoor clay") << true << "Porsche Tennis Grand Prix"
                                               << "Stuttgart, Germany"
                                               << "clay|indoor"
                                               << "-";
        QTest::newRow("cincinnati by venue") << false << "Cincinnati Open"
                                             << "Cincinnati, Ohio"
                                             << "hard|outdoor"
                                             << "1000";
        // Together with the next row this shows that the tour alone can decide the badge: same
        // name and venue, "1000" for women and none for men.
        QTest::newRow("wuhan women") << true << "Wuhan Open"
                                     << "Wuhan, China"
                                     << "hard|outdoor"
                                     << "1000";
        QTest::newRow("wuhan men") << false << "Wuhan Open"
                                   << "Wuhan, China"
                                   << "hard|outdoor"
                                   << "-";
        // The venue contains two place names, so the order in which they are tried matters;
        // Queen's has to win for grass to come out.
        QTest::newRow("queen's before london") << false << "HSBC Championships"
                                               << "Queen's Club, London"
                                               << "grass|outdoor"
                                               << "-";
        QTest::newRow("indoor run before outdoor") << false << "Open 13"
                                                   << "Marseille"
                                                   << "hard|indoor"
                                                   << "-";
        // Folding case for ASCII letters only would leave the Å unchanged, so the comparison has
        // to handle Unicode.
        QTest::newRow("non-ASCII venue") << false << "Nordea Open"
                                         << "BÅSTAD, Sweden"
                                         << "clay|outdoor"
                                         << "-";
        // The absent venue must be tolerated when the name gives no hit either; the next row
        // reaches the same result with a venue present.
        QTest::newRow("no hit, no venue") << false << "Laver Cup"
                                          << "-"
                                          << "none"
                                          << "-";
        QTest::newRow("no hit at venue") << false << "Laver Cup"
                                         << "San Francisco"
                                         << "none"
                                         << "-";
    }
    void surfaceAndBadge() {
        QFETCH(bool, wta);
        QFETCH(QString, tournament);
        QFETCH(QString, venue);
        QFETCH(QString, surface);
        QFETCH(QString, badge);
        QCOMPARE(describe(SurfaceTable::surface(tournament, optionalText(venue))), surface);
        // A missing badge becomes the "-" used in the column, so one comparison covers both cases.
        QCOMPARE(TournamentTier::badge(wta ? Tour::Wta : Tour::Atp, tournament, optionalText(venue))
                     .value_or(QStringLiteral("-")),
                 badge);
    }

    void countryTable() {
        const auto& table = Flags::iocToISO();
        // An exact count, so adding or removing a country means changing this number as well.
        QCOMPARE(table.size(), 88);
        QCOMPARE(table.value(QStringLiteral("ger")), QStringLiteral("DE"));
        QCOMPARE(table.value(QStringLiteral("crc")), QStringLiteral("CR"));
        QCOMPARE(table.value(QStringLiteral("rou")), table.value(QStringLiteral("rom")));
        // Keys are lower case and the lookup is exact; a caller has to lower the code first.
        QVERIFY(!table.contains(QStringLiteral("GER")));
    }

    void venueDisplayNames() {
        QCOMPARE(SurfaceTable::venueNames().value(QStringLiteral("colina, chile")),
                 QStringLiteral("Hacienda Chicureo Club, Colina, Chile"));
        QCOMPARE(SurfaceTable::venueNames().size(), 1);
    }

    void applyRemembered_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("surface");
        QTest::newRow("indoor clay") << "clay|indoor"
                                     << "clay|indoor";
        // Splitting at the bars gives five pieces, three of them empty; the two left over form a
        // valid value.
        QTest::newRow("empty pieces dropped") << "|grass||outdoor|"
                                              << "grass|outdoor";
        // The second piece is compared with case: "Indoor" is not "indoor" and so counts as
        // outdoor.
        QTest::newRow("anything but indoor is outdoor") << "hard|Indoor"
                                                        << "hard|outdoor";
        // From here on the values are rejected, for a wrong number of pieces or an unknown kind,
        // and the match keeps the hard|indoor it started with.
        QTest::newRow("kind alone") << "clay"
                                    << "hard|indoor";
        QTest::newRow("three pieces") << "clay|indoor|x"
                                      << "hard|indoor";
        QTest::newRow("unknown kind") << "carpet|outdoor"
                                      << "hard|indoor";
        QTest::newRow("empty") << ""
                               << "hard|indoor";
    }
    void applyRemembered() {
        QFETCH(QString, value);
        QFETCH(QString, surface);
        QList<Match> matches{liveMatch(QStringLiteral("1-0")), liveMatch(QStringLiteral("1-0"))};
        // Both matches start as hard|indoor, so a rejected value shows up as an unchanged surface.
        // The true is the indoor half of that text.
        matches[0].surface = CourtSurface{CourtSurface::Kind::Hard, true};
        matches[1].tour = Tour::Wta;
        matches[1].surface = matches[0].surface;
        // Keys are the tour, a bar and the tournament name. The rows reach matches[0] only while
        // the builder's default match is an ATP one at this tournament.
        const QVariantMap memory{{QStringLiteral("atp|Swiss Indoors Basel"), value}};
        SurfaceTable::applyRemembered(matches, memory);
        QCOMPARE(describe(matches[0].surface), surface);
        QCOMPARE(describe(matches[1].surface), QStringLiteral("hard|indoor")); // other tour's key
    }

    void rememberLearnsFromPointFedMatches() {
        // The second argument fills the game points, without which a match teaches nothing.
        Match fed = liveMatch(QStringLiteral("1-0"), {QStringLiteral("15"), QStringLiteral("0")});
        fed.surface = CourtSurface{CourtSurface::Kind::Clay, false};
        // The two variants each lack one thing, the surface or the points. Their own tournament
        // names would give them their own keys, so a wrongly learned entry would appear in the map
        // instead of merging with the good one.
        Match noSurface = fed;
        noSurface.tournament = QStringLiteral("Open Occitanie");
        noSurface.surface.reset();
        Match noPoints = fed;
        noPoints.tournament = QStringLiteral("Open 13");
        noPoints.gamePoints.reset();

        // An unrelated entry that has to survive the update.
        const QVariantMap stored{{QStringLiteral("wta|Other"), QStringLiteral("grass|outdoor")}};
        const auto updated = SurfaceTable::remember({fed, noSurface, noPoints}, stored);
        QVERIFY(updated);
        QCOMPARE(*updated,
                 (QVariantMap{
                     {QStringLiteral("wta|Other"), QStringLiteral("grass|outdoor")},
                     {QStringLiteral("atp|Swiss Indoors Basel"), QStringLiteral("clay|outdoor")}}));
        // Nothing new learned: nothing to write.
        QVERIFY(!SurfaceTable::remember({fed}, *updated));
        // A stored value that is not a map of texts counts as empty.
        QCOMPARE(SurfaceTable::remember({fed}, QStringLiteral("junk"))->size(), 1);
        // Carrying "x" over would make the size 2; the single entry is the one just learned from
        // the match.
        QCOMPARE(SurfaceTable::remember({fed}, QVariantMap{{QStringLiteral("x"), 3}})->size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestTables)
#include "tst_tables.moc"
