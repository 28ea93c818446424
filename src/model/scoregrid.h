#pragma once

#include "model/match.h"
#include "model/statustext.h"

#include <QList>

#include <optional>

// The headline match as the tray shows it: one row per side with the serve mark, the name, the
// flag, the sets in the chosen style and the point score. The tray draws these cells; the text
// form (`--bar`, the panel label) is written from the same cells.
namespace rl::ScoreGrid {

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
// "• SINNER 6 4 40 │ ALCARAZ 3 6 30"; sets won: "SINNER 1 · 4".
QString line(const QList<Row>& rows);
// The sets as results are written, from `first`'s view with tiebreak points: "6-4 7-6(5)".
QString setsLine(const Match& match, int first = 0);
// A finished match's result as tennis writes it, from the winner's side: "6-4 2-1 ret.",
// "w/o", "cancelled"; the sets line for a match played out.
QString resultLine(const Match& match, int winner);
// "ret.", "w/o" or "cancelled" for a finished match not played out; empty otherwise.
QString endingMark(const Match& match);

} // namespace rl::ScoreGrid
