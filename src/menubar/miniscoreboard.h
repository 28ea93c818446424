#pragma once

#include "model/match.h"
#include "model/statustext.h"

#include <QColor>
#include <QList>
#include <QSizeF>

class QPainter;

namespace rl {

// The two-line score grid of the tray label: one row per side with the serve dot, the name,
// the flag, the sets in the chosen style and the point score.
namespace MiniScoreboard {

struct Cell {
    QString text;
    bool bold = false;
    double opacity = 1;
    bool highlighted = false; // the running set, on a faint plate
    bool operator==(const Cell&) const = default;
};

struct Row {
    bool serving = false;
    QString name; // upper case
    bool nameBold = false;
    std::optional<QString> flag;
    QList<Cell> sets;     // all sets; or, sets won: the count and the running set
    bool divider = false; // sets won: the bar after the count
    std::optional<Cell> points;
    bool pointsBig = false; // drawn orange: this side can win the match, set or game
    bool operator==(const Row&) const = default;
};

Cell gamesCell(const SetScore& set, bool isCurrent);
QList<Row> rows(const Match& match, MenubarScoreStyle style, bool showFlags);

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
