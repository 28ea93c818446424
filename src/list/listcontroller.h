#pragma once

#include "list/listrules.h"
#include "list/matchlistmodel.h"

#include <QObject>
#include <QVariantList>
#include <QVariantMap>

namespace rl {

class DayClock;
class MatchActions;
class Preferences;
class ScoreStore;

// The popover list's state for QML: the selected tab, the search, the featured match, the
// rows of the tab (kept in a MatchListModel), the next-up block, the labels and empty states,
// and the match menu. Recomputed on every publication of the store and every preference change.
class ListController : public QObject {
    Q_OBJECT
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed)
    Q_PROPERTY(QString filter READ filter WRITE setFilter NOTIFY changed)
    Q_PROPERTY(QStringList tabLabels READ tabLabels NOTIFY changed)
    Q_PROPERTY(QVariantMap featured READ featured NOTIFY changed)
    Q_PROPERTY(QVariantList nextUp READ nextUp NOTIFY changed)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY changed)
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyDetail READ emptyDetail NOTIFY changed)
    Q_PROPERTY(bool emptyOffersRefresh READ emptyOffersRefresh NOTIFY changed)
    Q_PROPERTY(QString footerStatus READ footerStatus NOTIFY changed)
    Q_PROPERTY(QString usageText READ usageText NOTIFY changed)
    Q_PROPERTY(bool usageLow READ usageLow NOTIFY changed)
    Q_PROPERTY(QString usageTooltip READ usageTooltip NOTIFY changed)
    Q_PROPERTY(bool usageWarning READ usageWarning NOTIFY changed)
    Q_PROPERTY(bool followsNobody READ followsNobody NOTIFY changed)
    Q_PROPERTY(QObject* rows READ rows CONSTANT)
    Q_PROPERTY(double maxListHeight READ maxListHeight NOTIFY changed)
    Q_PROPERTY(bool compact READ compact NOTIFY changed)
    // Counts every change of the sections' headers: a header reads it with `sectionInfo` so that
    // it follows each one, also where ListView keeps it for a section id the next tab shares.
    Q_PROPERTY(int sectionsRevision READ sectionsRevision NOTIFY sectionsChanged)

public:
    // Dates are written in `day`'s calendar (the application's when none is given).
    ListController(ScoreStore& store, Preferences& preferences, MatchActions& actions,
                   DayClock* day = nullptr, QObject* parent = nullptr);

    int tab() const { return int(m_tab); }
    void setTab(int tab);
    QString search() const { return m_search; }
    void setSearch(const QString& search);
    QString filter() const;
    void setFilter(const QString& filter);

    QStringList tabLabels() const { return m_tabLabels; }
    QVariantMap featured() const { return m_featured; }
    QVariantList nextUp() const { return m_nextUp; }
    bool isEmpty() const { return m_model.rowCount() == 0; }
    QString emptyTitle() const { return m_empty.title; }
    QString emptyDetail() const { return m_empty.detail; }
    bool emptyOffersRefresh() const { return m_empty.refresh; }
    QString footerStatus() const;
    QString usageText() const;
    bool usageLow() const;
    // The live-points error when there is one, else what the line counts.
    QString usageTooltip() const;
    bool usageWarning() const;
    bool followsNobody() const;
    QObject* rows() { return &m_model; }
    double maxListHeight() const;
    bool compact() const;
    int sectionsRevision() const { return m_sectionsRevision; }
    MatchListModel& model() { return m_model; }

    // Each time the popover shows: an empty Live tab gives way to Upcoming.
    Q_INVOKABLE void showing();
    Q_INVOKABLE void toggleSection(const QString& sectionID);
    // A section's header: kind, title, date, tour, live count, count text, badge, surface, venue,
    // collapsed, stripe; empty for a section no longer listed.
    Q_INVOKABLE QVariantMap sectionInfo(const QString& section) const;
    Q_INVOKABLE void click(const QString& matchID);
    // [{text, icon, action, player}], separators as {action: "separator"}.
    Q_INVOKABLE QVariantList menu(const QString& matchID) const;
    Q_INVOKABLE void trigger(const QString& matchID, const QString& action, const QString& player);
    // The featured card's countdown, redrawn by the view every 30 seconds.
    Q_INVOKABLE QString remaining(const QDateTime& from, const QDateTime& to) const;

    // What a row needs beyond its match.
    struct RowContext {
        QString pinnedID;
        QSet<QString> followed;
        std::optional<QString> headlineID;
        ListRules::MenuContext menu;
        bool compactDensity = false;
        bool showsTournament = false; // the Upcoming tab's rows stand outside tournament sections
        bool showsDay = true;
        bool operator==(const RowContext&) const = default;
    };
    // A match as a row shows it.
    static QVariantMap rowData(const Match& match, const RowContext& row,
                               const DateContext& context);

Q_SIGNALS:
    void changed();
    void sectionsChanged();

private:
    void recompute();
    DateContext dateContext() const;
    QVariantMap cachedRow(const Match& match, const RowContext& row, const DateContext& context);
    ListRules::Filtering filtering() const;
    ListRules::MenuContext menuContext() const;
    const Match* find(const QString& matchID) const;

    ScoreStore& m_store;
    Preferences& m_preferences;
    DayClock* m_day;
    MatchActions& m_actions;
    MatchListModel m_model;
    ListRules::ListTab m_tab = ListRules::ListTab::Live;
    QString m_search;
    QSet<QString> m_expandedPast;
    QStringList m_tabLabels;
    QVariantMap m_featured;
    QVariantList m_nextUp;
    ListRules::EmptyState m_empty;
    QHash<QString, QVariantMap> m_sections;
    int m_sectionsRevision = 0;
    bool m_loaded = false;
    struct CachedRow {
        Match match;
        QVariantMap data;
    };
    QHash<QString, CachedRow> m_rowCache;
    RowContext m_rowCacheContext;
    QString m_rowCacheDate; // day, zone and locale the cached rows were written in
};

} // namespace rl
