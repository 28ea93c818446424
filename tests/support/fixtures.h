#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "support/fakehttpserver.h"

namespace rl::test {

// The real ESPN documents shipped beside the project.
inline QByteArray espnFixture(const QString& name) {
    QFile file(QStringLiteral(RALLYLINE_TEST_DATA "/espn/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Answers every scoreboard request with the US Open day: the ATP document for paths with
// "/atp/" (directly or behind a relay's prefix), the WTA one otherwise.
inline void serveUsOpen(FakeHttpServer& server) {
    const QByteArray atp = espnFixture(QStringLiteral("atp-2026-08-24-us-open-qualifying.json"));
    const QByteArray wta = espnFixture(QStringLiteral("wta-2026-08-24-us-open-qualifying.json"));
    server.setHandler([=](const FakeHttpServer::Request& request) {
        return FakeHttpServer::Answer{
            200, request.target.contains(QStringLiteral("/atp/")) ? atp : wta, {}, {}};
    });
}

} // namespace rl::test
