#include "demo/demofeed.h"

#include "demo/roster.h"
#include "model/preferencekeys.h"
#include "platform/bundleinfo.h"

#include <QRandomGenerator>

namespace rl {

namespace {

const QString turin = QStringLiteral("Inalpi Arena, Turin, Italy");
const QString colina = QStringLiteral("Colina, Chile");
const QString finals = QStringLiteral("Nitto ATP Finals");
const QString lpOpen = QStringLiteral("LP Open by IND");
constexpr CourtSurface indoorHard{CourtSurface::Kind::Hard, true};
constexpr CourtSurface clay{CourtSurface::Kind::Clay, false};

struct Fixture {
    const char* id;
    Tour tour;
    QString tournament;
    const char* round;
    QString venue;
    CourtSurface surface;
    qint64 hoursFromNow;
    const char* side0;
    const char* side1;
    QList<std::array<int, 2>> score; // finished fixtures only, side 0 first
};

Match fixtureMatch(const Fixture& f, const QDateTime& now, bool finished) {
    Match m;
    m.id = QString::fromLatin1(f.id);
    m.tour = f.tour;
    m.tournament = f.tournament;
    m.round = QString::fromLatin1(f.round);
    m.venue = f.venue;
    m.court = QStringLiteral("Center Court");
    m.surface = f.surface;
    m.state = finished ? MatchState::Finished : MatchState::Scheduled;
    m.detail = finished ? QStringLiteral("Final") : QString();
    m.startDate = now.addSecs(f.hoursFromNow * 3600);
    m.sides = {demoSide(Roster::player(f.side0)), demoSide(Roster::player(f.side1))};
    for (const auto& set : f.score) {
        m.sides[0].sets.append(SetScore{set[0], std::nullopt, set[0] > set[1]});
        m.sides[1].sets.append(SetScore{set[1], std::nullopt, set[1] > set[0]});
    }
    m.sides[0].isWinner = finished;
    return m;
}

} // namespace

bool Demo::isEnabled() {
    return isEnabled(BundleInfo::value(QStringLiteral("RLDemoMode")));
}

bool Demo::isEnabled(const QVariant& flag) {
    return flag.typeId() == QMetaType::Bool && flag.toBool();
}

QVariantMap Demo::defaults() {
    return {{Keys::pinnedMatchID, QStringLiteral("demo-atp-final")},
            {Keys::followedPlayers, Roster::player("M2").name},
            {Keys::alertBreakOfServe, true},
            {Keys::alertMatchPoint, true},
            {Keys::globalShortcut, false}};
}

DemoFeed::DemoFeed(Clock clock, std::function<double()> random)
    : m_clock(std::move(clock)), m_random(std::move(random)) {
    if (!m_random)
        m_random = [] { return QRandomGenerator::global()->generateDouble(); };
    reset();
}

void DemoFeed::reset() {
    ++m_generation;
    const QDateTime t = m_clock();
    m_upcomingStart = t.addSecs(45);
    m_fixturesFrom = t.addSecs(-(t.time().second())).addMSecs(-t.time().msec());
    m_restartAt.reset();

    const auto simulated = [](const char* id, Tour tour, const QString& tournament,
                              const char* round, const QString& venue, CourtSurface surface,
                              QDateTime start, const char* side0, const char* side1, int server) {
        SimulatedMatch match;
        match.id = QString::fromLatin1(id);
        match.tour = tour;
        match.tournament = tournament;
        match.round = QString::fromLatin1(round);
        match.venue = venue;
        match.surface = surface;
        match.startDate = std::move(start);
        match.players = {Roster::player(side0), Roster::player(side1)};
        match.server = server;
        return match;
    };

    // The final starts a set up for M1 at 5-5 in the second, the second match at 2-2, and the
    // exhibition from zero in 45 seconds.
    SimulatedMatch final = simulated("demo-atp-final", Tour::Atp, finals, "Final", turin,
                                     indoorHard, t.addSecs(-5400), "M1", "M2", 0);
    final.games = {{6, 4}, {5, 5}};
    final.setWinners = {0, std::nullopt};
    final.tiebreakLoserPoints = {std::nullopt, std::nullopt};
    SimulatedMatch second = simulated("demo-wta-colina", Tour::Wta, lpOpen, "Quarterfinal", colina,
                                      clay, t.addSecs(-1800), "W1", "W2", 1);
    second.games = {{2, 2}};
    const SimulatedMatch exhibition =
        simulated("demo-atp-exhibition", Tour::Atp, finals, "Exhibition", turin, indoorHard,
                  m_upcomingStart, "M3", "M4", 0);

    m_live = {final, second, exhibition};
}

QList<Match> DemoFeed::advance() {
    const QDateTime now = m_clock();
    if (m_restartAt && now >= *m_restartAt)
        reset();
    if (m_live.isEmpty())
        return snapshot();
    for (SimulatedMatch& match : m_live) {
        if (match.winner || match.startDate > now)
            continue;
        // The server wins about five points in eight, as on a real court.
        const int pointWinner = m_random() < 0.63 ? match.server : 1 - match.server;
        match.playPoint(pointWinner);
        if (match.winner && match.id == u"demo-atp-final")
            m_restartAt = now.addSecs(30);
    }
    return snapshot();
}

QList<Match> DemoFeed::snapshot() const {
    const QDateTime now = m_clock();
    QList<Match> list;
    for (const SimulatedMatch& match : m_live)
        list.append(match.match(now));
    list.append(upcoming(m_fixturesFrom));
    list.append(past(m_fixturesFrom));
    return list;
}

QList<Match> DemoFeed::upcoming(const QDateTime& now) {
    const Fixture fixtures[] = {
        {"demo-up-1", Tour::Atp, finals, "Semifinal", turin, indoorHard, 3, "M5", "M6", {}},
        {"demo-up-2", Tour::Wta, lpOpen, "Semifinal", colina, clay, 26, "W3", "W4", {}},
        {"demo-up-3", Tour::Atp, finals, "Exhibition", turin, indoorHard, 48, "M2", "M7", {}},
        {"demo-up-4",
         Tour::Wta,
         QStringLiteral("IEB+ Argentina Open"),
         "Round 1",
         QStringLiteral("Buenos Aires, Argentina"),
         clay,
         120,
         "W5",
         "W6",
         {}},
    };
    QList<Match> list;
    for (const Fixture& f : fixtures)
        list.append(fixtureMatch(f, now, false));
    return list;
}

QList<Match> DemoFeed::past(const QDateTime& now) {
    const Fixture fixtures[] = {
        {"demo-past-1",
         Tour::Atp,
         finals,
         "Semifinal",
         turin,
         indoorHard,
         -24,
         "M2",
         "M8",
         {{6, 3}, {7, 5}}},
        {"demo-past-2",
         Tour::Wta,
         QStringLiteral("FAGE WTA Finals"),
         "Final",
         QStringLiteral("Riyadh, Saudi Arabia"),
         indoorHard,
         -96,
         "W7",
         "W8",
         {{6, 4}, {3, 6}, {6, 2}}},
        {"demo-past-3",
         Tour::Wta,
         lpOpen,
         "Round 1",
         colina,
         clay,
         -48,
         "W9",
         "W6",
         {{6, 3}, {3, 6}, {6, 4}}},
    };
    QList<Match> list;
    for (const Fixture& f : fixtures)
        list.append(fixtureMatch(f, now, true));
    return list;
}

} // namespace rl
