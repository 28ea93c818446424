#include "model/calendarexport.h"

#include "platform/privatefile.h"
#include "platform/workspace.h"

#include <QDir>
#include <QTimeZone>

namespace rl::CalendarExport {

namespace {

QString stamp(const QDateTime& instant) {
    return instant.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

} // namespace

QString escape(const QString& text) {
    QString out = text;
    out.replace(u'\\', QStringLiteral("\\\\"));
    out.replace(u';', QStringLiteral("\\;"));
    out.replace(u',', QStringLiteral("\\,"));
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    out.replace(u'\n', QStringLiteral("\\n"));
    QString kept;
    kept.reserve(out.size());
    for (const char32_t c : out.toUcs4()) {
        const auto category = QChar::category(c);
        if (category != QChar::Other_Control && category != QChar::Other_Format)
            kept += QString::fromUcs4(&c, 1);
    }
    return kept;
}

QString safeID(const QString& text) {
    QString out;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 128 && ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                        (u >= '0' && u <= '9') || u == '-'))
            out += c;
    }
    return out;
}

QString fileName(const Match& match) {
    return QStringLiteral("Rallyline-") + safeID(match.id) + QStringLiteral(".ics");
}

QString ics(const Match& match, const QDateTime& start, const QDateTime& now) {
    const QString title =
        match.sides.value(0).name + QStringLiteral(" v ") + match.sides.value(1).name;

    QStringList details{tourText(match.tour).toUpper(), match.tournament};
    if (match.round)
        details << *match.round;

    QStringList location;
    if (match.court)
        location << *match.court;
    if (match.venue)
        location << *match.venue;

    const QStringList lines{
        QStringLiteral("BEGIN:VCALENDAR"),
        QStringLiteral("VERSION:2.0"),
        QStringLiteral("PRODID:-//Rallyline//EN"),
        QStringLiteral("BEGIN:VEVENT"),
        QStringLiteral("UID:") + safeID(match.id) + QStringLiteral("@rallyline"),
        QStringLiteral("DTSTAMP:") + stamp(now),
        QStringLiteral("DTSTART:") + stamp(start),
        QStringLiteral("DTEND:") + stamp(start.addSecs(7200)),
        QStringLiteral("SUMMARY:") + escape(title),
        QStringLiteral("DESCRIPTION:") + escape(details.join(QStringLiteral(" · "))),
        QStringLiteral("LOCATION:") + escape(location.join(QStringLiteral(", "))),
        QStringLiteral("BEGIN:VALARM"),
        QStringLiteral("ACTION:DISPLAY"),
        QStringLiteral("DESCRIPTION:") + escape(title),
        QStringLiteral("TRIGGER:-PT15M"),
        QStringLiteral("END:VALARM"),
        QStringLiteral("END:VEVENT"),
        QStringLiteral("END:VCALENDAR"),
    };
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

void add(const Match& match, Workspace& workspace, const QString& directory, const QDateTime& now) {
    if (!match.startDate || match.sides.size() != 2)
        return;
    // The calendar application opens whatever is at the path: no other local user may place,
    // link or swap it.
    const QString target = PrivateFile::directoryIn(directory);
    const QString path = QDir(target).filePath(fileName(match));
    if (target.isEmpty() || !PrivateFile::write(path, ics(match, *match.startDate, now).toUtf8())) {
        workspace.beep();
        return;
    }
    workspace.openFile(path);
}

} // namespace rl::CalendarExport
