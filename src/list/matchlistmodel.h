#pragma once

#include <QAbstractListModel>
#include <QVariantMap>

namespace rl {

// The rows of the popover list as QML reads them. A new list is applied row by row: a row that
// stays keeps its place and only changes its data, so scrolling and hover survive a score change.
class MatchListModel : public QAbstractListModel {
    Q_OBJECT

public:
    struct Row {
        QString key;     // stable: the match id, or the section's id for a collapsed section
        QString section; // the section this row sits in (ListView's sticky header)
        QVariantMap data;
        bool operator==(const Row&) const = default;
    };

    enum Role { KeyRole = Qt::UserRole + 1, SectionRole, DataRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return m_rows; }

private:
    QList<Row> m_rows;
};

} // namespace rl
