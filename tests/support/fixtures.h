#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace rl::test {

// The real ESPN documents shipped beside the project.
inline QByteArray espnFixture(const QString& name) {
    QFile file(QStringLiteral(RALLYLINE_TEST_DATA "/espn/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

} // namespace rl::test
