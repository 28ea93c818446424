#include "cli/plainoutput.h"

#include "model/matchtexts.h"
#include "platform/bundleinfo.h"
#include "platform/translations.h"
#include "store/matchlists.h"
#include "store/scorestore.h"

#include <QTextStream>

namespace rl::PlainOutput {

namespace {

QString tourLabel(Tour tour) {
    return tourText(tour).toUpper();
}

QString pointsText(const Match& m) {
    if (!m.gamePoints || m.gamePoints->points.size() != 2)
        return {};
    return QStringLiteral(" (") + m.gamePoints->points.join(u'-') + u')';
}

} // namespace

QString snapshot(const ScoreStore& store, const DateContext& context) {
    QString out;
    QTextStream text(&out);
    const QString none = translate("PlainOutput", "(none)", "no matches in this list");
    text << BundleInfo::displayName() << " · " << store.sourceLabel();
    if (store.lastUpdated())
        text
            << " · "
            << translate("PlainOutput", "updated %1").arg(shortTime(*store.lastUpdated(), context));
    text << '\n';
    if (store.errorMessage())
        text << translate("PlainOutput", "Error: %1").arg(*store.errorMessage()) << '\n';

    const auto tournaments = [&](const QString& title, const QList<Match>& matches,
                                 bool withDetail) {
        text << '\n' << title << '\n';
        if (matches.isEmpty()) {
            text << "  " << none << '\n';
            return;
        }
        for (const TournamentGroup& group : MatchLists::groupByTournament(matches)) {
            text << "  " << tourLabel(group.tour) << " · " << group.name << '\n';
            for (const Match& m : group.matches) {
                text << "    " << compactScore(m) << pointsText(m);
                if (withDetail && !m.detail.isEmpty())
                    text << '\t' << m.detail;
                if (m.round)
                    text << '\t' << *m.round;
                text << '\n';
            }
        }
    };

    tournaments(translate("PlainOutput", "LIVE"), store.live(), true);

    text << '\n' << translate("PlainOutput", "UPCOMING") << '\n';
    const auto upcoming = store.upcoming();
    if (upcoming.isEmpty())
        text << "  " << none << '\n';
    for (const auto& day : MatchLists::groupByDay(upcoming, context)) {
        text << "  "
             << startDay(day.matches.first(), context)
                    .value_or(translate("PlainOutput", "Time to be announced"))
             << '\n';
        for (const Match& m : day.matches) {
            const QString time = m.startDate
                                     ? shortTime(*m.startDate, context)
                                     : translate("PlainOutput", "TBA", "time to be announced");
            text << "    " << time << '\t' << compactScore(m) << '\t' << tourLabel(m.tour) << " · "
                 << m.tournament << '\n';
        }
    }

    tournaments(translate("PlainOutput", "PAST"), store.finished(), true);
    return out;
}

} // namespace rl::PlainOutput
