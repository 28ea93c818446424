#pragma once

#include "model/match.h"
#include "model/scoregrid.h"

#include <QColor>
#include <QList>
#include <QSizeF>

class QPainter;

namespace rl {

// The two-line score grid of the tray label, drawn from the grid's cells.
namespace MiniScoreboard {

using Cell = ScoreGrid::Cell;
using Row = ScoreGrid::Row;
using ScoreGrid::gamesCell;
using ScoreGrid::rows;

struct Colors {
    QColor primary;
    QColor serve;
    QColor big = QColor(255, 149, 0);
};

// Sizes in points: rows of 10.5, a 9-point font. `paint` draws at `origin` (top left) and
// both return the grid's natural size.
QSizeF measure(const QList<Row>& rows);
QSizeF paint(QPainter& painter, const QList<Row>& rows, QPointF origin, const Colors& colors);

} // namespace MiniScoreboard

} // namespace rl
