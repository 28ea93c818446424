#include "menubar/miniscoreboard.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace rl::MiniScoreboard {

namespace {

constexpr double rowHeight = 10.5;
constexpr double columnGap = 4;
constexpr double serveWidth = 5;
constexpr double cellPadding = 2;
constexpr double pointsGap = 3;

QFont font(bool bold, int size = 9, QFont::Weight regular = QFont::Normal) {
    QFont f;
    f.setPixelSize(int(size)); // one point of the label is one logical pixel
    f.setWeight(bold ? QFont::Bold : regular);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont nameFont(bool bold) {
    QFont f = font(bold, 9, QFont::Medium);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    return f;
}

double textWidth(const QFont& f, const QString& text) {
    return QFontMetricsF(f).horizontalAdvance(text);
}

double cellWidth(const Cell& cell) {
    return textWidth(font(cell.bold), cell.text) + 2 * cellPadding;
}

// The widths of every column, so that cells of one column line up across the rows.
struct Columns {
    double name = 0;
    double flag = 0;
    QList<double> sets;
    double points = 0;
    bool divider = false;
};

Columns columns(const QList<Row>& rows) {
    Columns c;
    for (const Row& row : rows) {
        c.name = std::max(c.name, textWidth(nameFont(row.nameBold), row.name));
        if (row.flag)
            c.flag = std::max(c.flag, textWidth(font(false, 8), *row.flag));
        for (qsizetype j = 0; j < row.sets.size(); ++j) {
            if (c.sets.size() <= j)
                c.sets << 0;
            c.sets[j] = std::max(c.sets[j], cellWidth(row.sets[j]));
        }
        if (row.points)
            c.points = std::max(c.points, textWidth(font(true), row.points->text));
        c.divider = c.divider || row.divider;
    }
    return c;
}

double width(const Columns& c, bool flags) {
    double w = serveWidth + columnGap + c.name;
    if (flags)
        w += columnGap + c.flag;
    for (qsizetype j = 0; j < c.sets.size(); ++j) {
        w += columnGap + c.sets[j];
        if (j == 0 && c.divider)
            w += columnGap + 1;
    }
    if (c.points > 0)
        w += pointsGap + c.points;
    return w;
}

} // namespace

QSizeF measure(const QList<Row>& rows) {
    const bool flags = std::any_of(rows.cbegin(), rows.cend(), [](const Row& r) { return r.flag; });
    return {width(columns(rows), flags), rowHeight * double(rows.size())};
}

QSizeF paint(QPainter& painter, const QList<Row>& rows, QPointF origin, const Colors& colors) {
    const Columns c = columns(rows);
    const bool flags = std::any_of(rows.cbegin(), rows.cend(), [](const Row& r) { return r.flag; });
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const double top = origin.y() + rowHeight * double(i);
        double x = origin.x();
        const auto text = [&](const QRectF& box, const QString& s, const QFont& f, QColor color,
                              double opacity, Qt::Alignment align) {
            painter.setFont(f);
            color.setAlphaF(float(color.alphaF() * opacity));
            painter.setPen(color);
            painter.drawText(box, int(align | Qt::AlignVCenter), s);
        };
        if (row.serving) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(colors.serve);
            painter.drawEllipse(
                QRectF(x, top + (rowHeight - serveWidth) / 2, serveWidth, serveWidth));
        }
        x += serveWidth + columnGap;
        text(QRectF(x, top, c.name + 1, rowHeight), row.name, nameFont(row.nameBold),
             colors.primary, 1, Qt::AlignLeft);
        x += c.name;
        if (flags) {
            x += columnGap;
            if (row.flag)
                text(QRectF(x, top, c.flag, rowHeight), *row.flag, font(false, 8), colors.primary,
                     1, Qt::AlignLeft);
            x += c.flag;
        }
        for (qsizetype j = 0; j < c.sets.size(); ++j) {
            x += columnGap;
            if (j < row.sets.size()) {
                const Cell& cell = row.sets[j];
                const double w = cellWidth(cell);
                const QRectF box(x + c.sets[j] - w, top, w, rowHeight);
                if (cell.highlighted) {
                    QColor plate = colors.primary;
                    plate.setAlphaF(0.2f);
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(plate);
                    painter.drawRoundedRect(box.adjusted(0, 0.5, 0, -0.5), 2, 2);
                }
                text(box, cell.text, font(cell.bold), colors.primary, cell.opacity,
                     Qt::AlignHCenter);
            }
            x += c.sets[j];
            if (j == 0 && c.divider) {
                x += columnGap;
                QColor bar = colors.primary;
                bar.setAlphaF(0.5f * 0.55f); // the secondary colour at half strength
                painter.fillRect(QRectF(x, top, 1, rowHeight), bar);
                x += 1;
            }
        }
        if (row.points) {
            const QRectF box(x + pointsGap, top, c.points, rowHeight);
            text(box, row.points->text, font(true), row.pointsBig ? colors.big : colors.primary,
                 row.points->opacity, Qt::AlignRight);
        }
    }
    painter.restore();
    return {width(c, flags), rowHeight * double(rows.size())};
}

} // namespace rl::MiniScoreboard
