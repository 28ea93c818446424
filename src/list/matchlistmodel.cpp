#include "list/matchlistmodel.h"

#include <QSet>

namespace rl {

int MatchListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant MatchListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row& row = m_rows[index.row()];
    switch (role) {
    case KeyRole:
        return row.key;
    case SectionRole:
        return row.section;
    case DataRole:
        return row.data;
    }
    return {};
}

QHash<int, QByteArray> MatchListModel::roleNames() const {
    return {{KeyRole, "key"}, {SectionRole, "section"}, {DataRole, "row"}};
}

void MatchListModel::setRows(QList<Row> rows) {
    // Rows that left go first, from the end so the indexes still hold.
    QSet<QString> incoming;
    for (const Row& row : rows)
        incoming.insert(row.key);
    for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
        if (incoming.contains(m_rows[i].key))
            continue;
        beginRemoveRows({}, int(i), int(i));
        m_rows.removeAt(i);
        endRemoveRows();
    }
    // Then walk the new order: a row in its place is updated, one elsewhere is moved up, a new
    // one is inserted.
    for (qsizetype i = 0; i < rows.size(); ++i) {
        qsizetype at = i;
        while (at < m_rows.size() && m_rows[at].key != rows[i].key)
            ++at;
        if (at == m_rows.size()) {
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, rows[i]);
            endInsertRows();
            continue;
        }
        if (at != i) {
            beginMoveRows({}, int(at), int(at), {}, int(i));
            m_rows.move(at, i);
            endMoveRows();
        }
        if (m_rows[i] != rows[i]) {
            m_rows[i] = rows[i];
            Q_EMIT dataChanged(index(int(i)), index(int(i)), {SectionRole, DataRole});
        }
    }
}

} // namespace rl
