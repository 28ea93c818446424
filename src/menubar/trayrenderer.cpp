#include "menubar/trayrenderer.h"

#include "menubar/miniscoreboard.h"
#include "model/scoring.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <array>

namespace rl::TrayRenderer {

namespace {

const QColor plate(38, 43, 51, 235);
const QColor tintPlate(30, 110, 220, 245);
const QColor onPlate(250, 250, 250);
const QColor liveRed(230, 45, 45);
const QColor accent(10, 132, 255);
const QColor bigPointOrange(255, 159, 10);

// The number side `i` shows on the icon: the current set's games, the sets won once the match
// is over.
QString iconNumber(const Match& match, int i) {
    const Side& side = match.sides[i];
    if (match.state == MatchState::Finished)
        return QString::number(std::count_if(side.sets.cbegin(), side.sets.cend(),
                                             [](const SetScore& set) { return set.won; }));
    return side.sets.isEmpty() ? QStringLiteral("0") : QString::number(side.sets.last().games);
}

QFont font(int points, bool bold = false) {
    QFont f;
    f.setPixelSize(points); // one point of the label is one logical pixel
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

QFont pixelFont(double pixels, bool bold) {
    QFont f;
    f.setPixelSize(std::max(1, int(pixels + 0.5)));
    f.setBold(bold);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void badge(QPainter& p, const QRectF& box, const QColor& fill) {
    p.setPen(QPen(plate, box.width() * 0.12));
    p.setBrush(fill);
    p.drawEllipse(box);
}

// A small clock: the match starts later.
void clockMark(QPainter& p, const QRectF& box) {
    badge(p, box, QColor(255, 255, 255));
    const QPointF c = box.center();
    p.setPen(QPen(plate, box.width() * 0.12, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, QPointF(c.x(), box.top() + box.height() * 0.25));
    p.drawLine(c, QPointF(box.right() - box.width() * 0.28, c.y()));
}

// Two bars: a score in words.
void scoreMark(QPainter& p, const QRectF& box) {
    badge(p, box, QColor(255, 255, 255));
    p.setPen(QPen(plate, box.width() * 0.14, Qt::SolidLine, Qt::RoundCap));
    const double l = box.left() + box.width() * 0.28, r = box.right() - box.width() * 0.28;
    p.drawLine(QPointF(l, box.top() + box.height() * 0.38),
               QPointF(r, box.top() + box.height() * 0.38));
    p.drawLine(QPointF(l, box.top() + box.height() * 0.62),
               QPointF(r, box.top() + box.height() * 0.62));
}

// The 16-pixel icon (GNOME's tray size) is drawn on the pixel grid: a font or the larger
// design shrunk that far blurs its digits to grey smudges about 5 pixels high.
namespace small {

constexpr int size = 16;
using Glyph = std::array<const char*, 6>;

// Bold digits, 5 x 6 pixels: two-pixel stems keep them readable at a glance.
constexpr std::array<Glyph, 10> digits{{
    {".###.", "##.##", "##.##", "##.##", "##.##", ".###."},
    {"..##.", ".###.", "..##.", "..##.", "..##.", "..##."},
    {".###.", "##.##", "...##", "..##.", ".##..", "#####"},
    {"####.", "...##", ".###.", "...##", "...##", "####."},
    {"..###", ".####", "##.##", "#####", "...##", "...##"},
    {"#####", "##...", "####.", "...##", "...##", "####."},
    {".###.", "##...", "####.", "##.##", "##.##", ".###."},
    {"#####", "...##", "..##.", "..##.", ".##..", ".##.."},
    {".###.", "##.##", ".###.", "##.##", "##.##", ".###."},
    {".###.", "##.##", "##.##", ".####", "...##", ".###."},
}};
constexpr Glyph plus{"...", ".#.", "###", ".#.", "...", "..."};

// The racket, head up and to the right, 13 x 13; "+" marks the strings, drawn fainter.
constexpr std::array<const char*, 13> racket{
    "........###..", "......##...#.", ".....#.+..+.#", "....#...++..#", "....#..++...#",
    "...#..+..+.#.", "...#.+....#..", "....#...##...", "....####.....", "...##........",
    "..##.........", ".###.........", ".##..........",
};
// A smaller racket beside a badge, 9 x 9.
constexpr std::array<const char*, 9> smallRacket{
    ".....###.", "....#...#", "...#....#", "...#...#.", "...#..#..",
    "...###...", "..##.....", ".###.....", ".##......",
};

int glyphWidth(QChar c) {
    return c == u'+' ? 3 : 5;
}

template <std::size_t rows>
void drawBitmap(QPainter& p, const std::array<const char*, rows>& bitmap, int x, int y,
                const QColor& color) {
    for (std::size_t row = 0; row < rows; ++row)
        for (int column = 0; bitmap[row][column]; ++column)
            if (const char ink = bitmap[row][column]; ink == '#' || ink == '+') {
                QColor shade = color;
                if (ink == '+')
                    shade.setAlphaF(0.5f * color.alphaF());
                p.fillRect(x + column, y + int(row), 1, 1, shade);
            }
}

int textWidth(const QString& text) {
    int width = 0;
    for (QChar c : text)
        width += glyphWidth(c) + 1;
    return std::max(0, width - 1);
}

// Digits and "+" only; `x` is the left edge, `y` the top of the 6-pixel row.
void drawText(QPainter& p, const QString& text, int x, int y, const QColor& color) {
    for (QChar c : text) {
        if (c == u'+')
            drawBitmap(p, plus, x, y, color);
        else if (c.isDigit())
            drawBitmap(p, digits[c.digitValue()], x, y, color);
        x += glyphWidth(c) + 1;
    }
}

// A badge in the lower right corner, `width` x 9, its content drawn by the caller.
QRect badge(QPainter& p, int width, const QColor& fill) {
    const QRect box(size - width, size - 9, width, 9);
    p.setPen(Qt::NoPen);
    p.setBrush(plate);
    p.drawRoundedRect(QRectF(box).adjusted(-1, -1, 0, 0), 5, 5);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(box), 4.5, 4.5);
    return box;
}

void clock(QPainter& p) {
    const QRect box = badge(p, 9, QColor(255, 255, 255));
    p.fillRect(box.left() + 4, box.top() + 2, 1, 3, plate); // hands at three o'clock
    p.fillRect(box.left() + 4, box.top() + 4, 3, 1, plate);
}

void scoreMark(QPainter& p) {
    const QRect box = badge(p, 9, QColor(255, 255, 255));
    p.fillRect(box.left() + 2, box.top() + 3, 5, 1, plate);
    p.fillRect(box.left() + 2, box.top() + 5, 5, 1, plate);
}

void paint(QPainter& p, const LabelContent& content, bool tint) {
    p.setPen(Qt::NoPen);
    p.setBrush(tint ? tintPlate : plate);
    p.drawRoundedRect(QRectF(0, 0, size, size), 3, 3);

    using Kind = LabelContent::Kind;
    switch (content.kind) {
    case Kind::Racket:
        drawBitmap(p, racket, 1, 1, onPlate);
        break;
    case Kind::LiveCount: {
        drawBitmap(p, smallRacket, 1, 1, onPlate);
        const QString count =
            content.liveCount > 9 ? QStringLiteral("9+") : QString::number(content.liveCount);
        const int width = textWidth(count);
        const QRect box = badge(p, std::max(9, width + 2), liveRed);
        drawText(p, count, box.left() + (box.width() - width + 1) / 2, box.top() + 2, Qt::white);
        break;
    }
    case Kind::StartsLater:
        drawBitmap(p, smallRacket, 1, 1, onPlate);
        clock(p);
        break;
    case Kind::MatchText:
        drawBitmap(p, smallRacket, 1, 1, onPlate);
        if (content.match && content.match->state == MatchState::Scheduled)
            clock(p);
        else
            scoreMark(p);
        break;
    case Kind::Scoreboard: {
        const Match& match = *content.match;
        const bool finished = match.state == MatchState::Finished;
        const auto serving = servingIndex(match);
        const auto big = bigPoint(match);
        for (int i = 0; i < 2; ++i) {
            const QString text = iconNumber(match, i);
            const int top = i == 0 ? 1 : 9;
            QColor color = onPlate;
            if (big && big->side == i)
                color = bigPointOrange;
            else if (finished && !match.sides[i].isWinner)
                color.setAlphaF(0.55f);
            // One digit sits in the middle; wider numbers take the room up to the right edge.
            const int width = textWidth(text);
            drawText(p, text, width <= 5 ? 6 : size - 1 - width, top, color);
            if (serving == i)
                p.fillRect(1, top + 2, 2, 2, serveColor(true));
        }
        break;
    }
    }
}

} // namespace small

} // namespace

QColor serveColor(bool dark) {
    return dark ? QColor::fromRgbF(0.85f, 0.95f, 0.2f) : QColor::fromRgbF(0.45f, 0.6f, 0.0f);
}

void paintRacket(QPainter& p, const QRectF& box, const QColor& color) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(box.width(), box.height());
    p.translate(box.center());
    p.rotate(-45);
    // Head above the centre, handle below, in a square of side s.
    const QRectF head(-0.25 * s, -0.62 * s, 0.5 * s, 0.64 * s);
    QPen pen(color, std::max(1.0, 0.085 * s));
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(head);
    QColor strings = color;
    strings.setAlphaF(0.55f);
    p.setPen(QPen(strings, std::max(0.5, 0.035 * s)));
    for (int k = -1; k <= 1; ++k) {
        p.drawLine(QPointF(k * 0.1 * s, head.top() + 0.06 * s),
                   QPointF(k * 0.1 * s, head.bottom() - 0.06 * s));
        p.drawLine(QPointF(head.left() + 0.05 * s, head.center().y() + k * 0.13 * s),
                   QPointF(head.right() - 0.05 * s, head.center().y() + k * 0.13 * s));
    }
    p.setPen(pen);
    p.drawLine(QPointF(0, head.bottom()), QPointF(0, 0.44 * s));
    QPen grip(color, std::max(1.5, 0.14 * s));
    grip.setCapStyle(Qt::RoundCap);
    p.setPen(grip);
    p.drawLine(QPointF(0, 0.26 * s), QPointF(0, 0.44 * s));
    p.restore();
}

QImage icon(const LabelContent& content, int pixels, double devicePixelRatio, bool tint) {
    const int side = int(pixels * devicePixelRatio + 0.5);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    if (side < 20) {
        // Slots a little off 16 get the 16 design in the middle, still on whole pixels.
        p.setRenderHint(QPainter::Antialiasing);
        p.translate((side - small::size) / 2, (side - small::size) / 2);
        small::paint(p, content, tint);
        p.end();
        image.setDevicePixelRatio(devicePixelRatio);
        return image;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double s = side;
    p.setPen(Qt::NoPen);
    p.setBrush(tint ? tintPlate : plate);
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), s * 0.2, s * 0.2);

    using Kind = LabelContent::Kind;
    const QRectF racketBox(s * 0.1, s * 0.08, s * 0.8, s * 0.8);
    switch (content.kind) {
    case Kind::Racket:
        paintRacket(p, racketBox, onPlate);
        break;
    case Kind::LiveCount: {
        paintRacket(p, QRectF(s * 0.04, s * 0.02, s * 0.72, s * 0.72), onPlate);
        const QRectF dot(s * 0.42, s * 0.42, s * 0.56, s * 0.56);
        badge(p, dot, liveRed);
        p.setPen(Qt::white);
        const QString count =
            content.liveCount > 9 ? QStringLiteral("9+") : QString::number(content.liveCount);
        p.setFont(pixelFont(s * (count.size() > 1 ? 0.3 : 0.38), true));
        p.drawText(dot, Qt::AlignCenter, count);
        break;
    }
    case Kind::StartsLater:
        paintRacket(p, QRectF(s * 0.04, s * 0.02, s * 0.72, s * 0.72), onPlate);
        clockMark(p, QRectF(s * 0.48, s * 0.48, s * 0.48, s * 0.48));
        break;
    case Kind::MatchText:
        paintRacket(p, QRectF(s * 0.04, s * 0.02, s * 0.72, s * 0.72), onPlate);
        if (content.match && content.match->state == MatchState::Scheduled)
            clockMark(p, QRectF(s * 0.48, s * 0.48, s * 0.48, s * 0.48));
        else
            scoreMark(p, QRectF(s * 0.48, s * 0.48, s * 0.48, s * 0.48));
        break;
    case Kind::Scoreboard: {
        const Match& match = *content.match;
        const bool finished = match.state == MatchState::Finished;
        const auto serving = servingIndex(match);
        const auto big = bigPoint(match);
        const QFont digits = pixelFont(s * 0.44, true);
        p.setFont(digits);
        for (int i = 0; i < 2; ++i) {
            const Side& sideScore = match.sides[i];
            const QString text = iconNumber(match, i);
            const QRectF row(s * 0.22, i == 0 ? s * 0.04 : s * 0.5, s * 0.72, s * 0.46);
            QColor color = onPlate;
            if (big && big->side == i)
                color = bigPointOrange;
            else if (finished && !sideScore.isWinner)
                color.setAlphaF(0.55f);
            p.setPen(color);
            p.drawText(row, Qt::AlignCenter, text);
            if (serving == i) {
                p.setPen(Qt::NoPen);
                p.setBrush(serveColor(true));
                const double d = s * 0.2;
                p.drawEllipse(QRectF(s * 0.08, row.center().y() - d / 2, d, d));
            }
        }
        QColor rule = onPlate;
        rule.setAlphaF(0.35f);
        p.fillRect(QRectF(s * 0.3, s * 0.495, s * 0.56, std::max(1.0, s * 0.03)), rule);
        break;
    }
    }
    p.end();
    image.setDevicePixelRatio(devicePixelRatio);
    return image;
}

QImage label(const LabelContent& content, MenubarScoreStyle style, bool showFlags, double flash,
             bool dark, double scale) {
    const QColor primary = dark ? QColor(245, 245, 245) : QColor(25, 25, 25);
    using Kind = LabelContent::Kind;
    // Measure first: the label is exactly as wide as its content plus the padding.
    const double padding = 6, height = 22;
    QList<MiniScoreboard::Row> rows;
    QString text;
    double racket = 0, gap = 0;
    int fontSize = 12;
    switch (content.kind) {
    case Kind::Racket:
        racket = 15;
        break;
    case Kind::LiveCount:
        racket = 15, gap = 3, fontSize = 13, text = QString::number(content.liveCount);
        break;
    case Kind::StartsLater:
        racket = 14, gap = 4, text = content.text;
        break;
    case Kind::MatchText:
        text = content.text;
        break;
    case Kind::Scoreboard:
        rows = MiniScoreboard::rows(*content.match, style, showFlags);
        break;
    }
    const double contentWidth =
        rows.isEmpty() ? racket + gap + QFontMetricsF(font(fontSize)).horizontalAdvance(text)
                       : MiniScoreboard::measure(rows).width();
    const double width = contentWidth + 2 * padding;

    QImage image(int(width * scale + 0.5), int(height * scale + 0.5),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(scale, scale);
    if (flash > 0) {
        QColor glow = accent;
        glow.setAlphaF(float(flash));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(QRectF(0, 0, width, height), 4, 4);
    }
    if (!rows.isEmpty()) {
        MiniScoreboard::paint(p, rows, QPointF(padding, (height - 21) / 2),
                              {primary, serveColor(dark)});
    } else {
        if (racket > 0)
            paintRacket(p, QRectF(padding, (height - racket) / 2, racket, racket), primary);
        p.setPen(primary);
        p.setFont(font(fontSize));
        p.drawText(QRectF(padding + racket + gap, 0, width, height),
                   Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    p.end();
    return image;
}

} // namespace rl::TrayRenderer
