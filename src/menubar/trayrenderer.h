#pragma once

#include "model/statustext.h"

#include <QImage>

class QPainter;

namespace rl {

// Pictures of the tray label. Tray hosts give an item a square slot, so the icon is designed
// for a square; the full-width label is drawn where width is free (the tooltip, snapshots).
namespace TrayRenderer {

// The square icon, `pixels` wide at `devicePixelRatio`: the racket; the racket with the live
// count; the current set's games of both sides stacked (sets won once the match is over); the
// racket with a clock (starts later) or a score mark (other texts). `tint` lights the plate
// while a game change flashes.
QImage icon(const LabelContent& content, int pixels, double devicePixelRatio = 1,
            bool tint = false);

// The label at its natural width: content, 6 points of padding either side, the flash behind
// it at `flash` opacity. `scale` multiplies every point.
QImage label(const LabelContent& content, MenubarScoreStyle style, bool showFlags, double flash,
             bool dark, double scale = 2);

// The racket, fitted into `box`.
void paintRacket(QPainter& painter, const QRectF& box, const QColor& color);

// The serve colour: a bright ball yellow on dark backgrounds, olive on light ones.
QColor serveColor(bool dark);

} // namespace TrayRenderer

} // namespace rl
