#include "model/tournamenttier.h"

#include "platform/translations.h"

namespace rl::TournamentTier {

namespace {

bool containsAny(const QString& text, std::initializer_list<const char16_t*> fragments) {
    for (const char16_t* fragment : fragments) {
        if (text.contains(QStringView(fragment)))
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> badge(Tour tour, const QString& tournament,
                             const std::optional<QString>& venue) {
    const QString name = tournament.toLower();
    if (containsAny(
            name, {u"australian open", u"roland garros", u"french open", u"wimbledon", u"us open"}))
        return translate("TournamentTier", "Slam", "a Grand Slam tournament's badge");
    if (containsAny(name, {u"atp finals", u"wta finals"}))
        return translate("TournamentTier", "Finals", "the season-ending finals' badge");
    if (tour == Tour::Atp && containsAny(name, {u"masters", u"paris"}))
        return QStringLiteral("1000");

    const QString place = venue.value_or(QString()).toLower();
    const bool tierVenue =
        tour == Tour::Atp ? containsAny(place, {u"indian wells", u"miami", u"monte carlo",
                                                u"monaco", u"madrid", u"rome", u"toronto",
                                                u"montreal", u"cincinnati", u"mason", u"shanghai"})
                          : containsAny(place, {u"doha", u"dubai", u"indian wells", u"miami",
                                                u"madrid", u"rome", u"toronto", u"montreal",
                                                u"cincinnati", u"mason", u"beijing", u"wuhan"});
    if (tierVenue)
        return QStringLiteral("1000");
    return std::nullopt;
}

} // namespace rl::TournamentTier
