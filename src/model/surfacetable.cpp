#include "model/surfacetable.h"

namespace rl::SurfaceTable {

namespace {

using Kind = CourtSurface::Kind;

struct Row {
    const char16_t* fragment;
    CourtSurface surface;
};

constexpr CourtSurface hardIn{Kind::Hard, true};
constexpr CourtSurface hardOut{Kind::Hard, false};
constexpr CourtSurface clayIn{Kind::Clay, true};
constexpr CourtSurface clayOut{Kind::Clay, false};
constexpr CourtSurface grassOut{Kind::Grass, false};

const Row tournamentRows[] = {
    {u"australian open", hardOut},
    {u"roland garros", clayOut},
    {u"french open", clayOut},
    {u"wimbledon", grassOut},
    {u"us open", hardOut},
    {u"atp finals", hardIn},
    {u"wta finals", hardIn},
    {u"next gen", hardIn},
    {u"paris masters", hardIn},
    {u"rolex paris", hardIn},
    {u"porsche tennis grand prix", clayIn},
    {u"united cup", hardOut},
};

const Row venueRows[] = {
    {u"turin", hardIn},          {u"rotterdam", hardIn},
    {u"marseille", hardIn},      {u"montpellier", hardIn},
    {u"dallas", hardIn},         {u"metz", hardIn},
    {u"antwerp", hardIn},        {u"stockholm", hardIn},
    {u"vienna", hardIn},         {u"basel", hardIn},
    {u"sofia", hardIn},          {u"belgrade", hardIn},
    {u"ostrava", hardIn},        {u"cluj", hardIn},
    {u"jeddah", hardIn},         {u"riyadh", hardIn},
    {u"almaty", hardIn},         {u"astana", hardIn},

    {u"melbourne", hardOut},     {u"adelaide", hardOut},
    {u"brisbane", hardOut},      {u"auckland", hardOut},
    {u"hobart", hardOut},        {u"hong kong", hardOut},
    {u"perth", hardOut},         {u"sydney", hardOut},
    {u"doha", hardOut},          {u"dubai", hardOut},
    {u"abu dhabi", hardOut},     {u"indian wells", hardOut},
    {u"miami", hardOut},         {u"acapulco", hardOut},
    {u"delray beach", hardOut},  {u"washington", hardOut},
    {u"toronto", hardOut},       {u"montreal", hardOut},
    {u"cincinnati", hardOut},    {u"mason", hardOut},
    {u"winston-salem", hardOut}, {u"new york", hardOut},
    {u"flushing", hardOut},      {u"beijing", hardOut},
    {u"tokyo", hardOut},         {u"shanghai", hardOut},
    {u"chengdu", hardOut},       {u"zhuhai", hardOut},
    {u"wuhan", hardOut},         {u"ningbo", hardOut},
    {u"guadalajara", hardOut},   {u"monterrey", hardOut},
    {u"san diego", hardOut},     {u"cleveland", hardOut},
    {u"seoul", hardOut},         {u"osaka", hardOut},
    {u"los cabos", hardOut},     {u"austin", hardOut},

    {u"buenos aires", clayOut},  {u"rio de janeiro", clayOut},
    {u"santiago", clayOut},      {u"bogota", clayOut},
    {u"houston", clayOut},       {u"marrakech", clayOut},
    {u"estoril", clayOut},       {u"monte carlo", clayOut},
    {u"monaco", clayOut},        {u"barcelona", clayOut},
    {u"munich", clayOut},        {u"bucharest", clayOut},
    {u"madrid", clayOut},        {u"rome", clayOut},
    {u"geneva", clayOut},        {u"lyon", clayOut},
    {u"strasbourg", clayOut},    {u"rabat", clayOut},
    {u"bastad", clayOut},        {u"båstad", clayOut},
    {u"gstaad", clayOut},        {u"hamburg", clayOut},
    {u"umag", clayOut},          {u"kitzbuhel", clayOut},
    {u"kitzbühel", clayOut},     {u"palermo", clayOut},
    {u"prague", clayOut},        {u"budapest", clayOut},
    {u"iasi", clayOut},          {u"charleston", clayOut},
    {u"parma", clayOut},         {u"warsaw", clayOut},
    {u"colina", clayOut},

    {u"halle", grassOut},        {u"hertogenbosch", grassOut},
    {u"queen's", grassOut},      {u"london", grassOut},
    {u"eastbourne", grassOut},   {u"mallorca", grassOut},
    {u"berlin", grassOut},       {u"bad homburg", grassOut},
    {u"nottingham", grassOut},   {u"birmingham", grassOut},
    {u"newport", grassOut},      {u"stuttgart", grassOut},
};

static_assert(std::size(venueRows) == 101);

std::optional<CourtSurface> firstHit(const QString& lowered, const auto& rows) {
    for (const Row& row : rows) {
        if (lowered.contains(QStringView(row.fragment)))
            return row.surface;
    }
    return std::nullopt;
}

} // namespace

std::optional<CourtSurface> surface(const QString& tournament,
                                    const std::optional<QString>& venue) {
    if (auto hit = firstHit(tournament.toLower(), tournamentRows))
        return hit;
    if (!venue)
        return std::nullopt;
    return firstHit(venue->toLower(), venueRows);
}

const QHash<QString, QString>& venueNames() {
    static const QHash<QString, QString> names{
        {QStringLiteral("colina, chile"), QStringLiteral("Hacienda Chicureo Club, Colina, Chile")},
    };
    return names;
}

QString memoryKey(const Match& match) {
    return tournamentKey(match.tour, match.tournament);
}

QString memoryValue(const CourtSurface& surface) {
    return CourtSurface::kindText(surface.kind).toLower() + u'|' +
           (surface.indoor ? QStringLiteral("indoor") : QStringLiteral("outdoor"));
}

std::optional<QVariantMap> readMemory(const QVariant& stored) {
    if (stored.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    const QVariantMap map = stored.toMap();
    for (const QVariant& value : map) {
        if (value.typeId() != QMetaType::QString)
            return std::nullopt;
    }
    return map;
}

std::optional<QVariantMap> remember(const QList<Match>& matches, const QVariant& stored) {
    const QVariantMap before = readMemory(stored).value_or(QVariantMap());
    QVariantMap after = before;
    for (const Match& match : matches) {
        if (match.gamePoints && match.surface)
            after.insert(memoryKey(match), memoryValue(*match.surface));
    }
    if (after == before)
        return std::nullopt;
    return after;
}

void applyRemembered(QList<Match>& matches, const QVariant& stored) {
    const auto memory = readMemory(stored);
    if (!memory)
        return;
    for (Match& match : matches) {
        const QString value = memory->value(memoryKey(match)).toString();
        if (value.isEmpty())
            continue;
        const QStringList pieces = value.split(u'|', Qt::SkipEmptyParts);
        if (pieces.size() != 2)
            continue;
        const QString& kindPiece = pieces.at(0);
        const auto kind =
            CourtSurface::kindFromText(kindPiece.left(1).toUpper() + kindPiece.mid(1));
        if (kind)
            match.surface = CourtSurface{*kind, pieces.at(1) == u"indoor"};
    }
}

} // namespace rl::SurfaceTable
