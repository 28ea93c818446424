/*
 * Runs the built application end to end against a Worker started through wrangler, with local fake
 * servers in the place of ESPN and the Live Tennis API. initTestCase() copies the Worker to a
 * temporary directory, starts it on a free port, waits until it answers, then stores the relay
 * token in the keyring and the relay address in the app's settings. The tests run the executable
 * through print() and judge its JSON together with the requests the fakes recorded. Settings,
 * keyring and request logs are shared between tests, so a test that changes the token or address
 * puts it back before its next check, as a failed check returns at once.
 */
#include "feeds/apikeystore.h"
#include "platform/secretstore.h"
#include "support/fakehttpserver.h"
#include "support/fixtures.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <unistd.h>

using namespace rl;
using namespace rl::test;

namespace {

const QString workerSource = QStringLiteral(RALLYLINE_RELAY_WORKER_DIR);
const QString relayToken = QStringLiteral("e2e-relay-token");

// Visits files only, without hidden ones, and makes each target's directories on the way, so an
// empty directory does not appear in the copy. QFile::copy refuses to overwrite: an existing
// target ends the walk with false and leaves a partial tree.
bool copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        // The path relative to the source root keeps the layout: with from = /w/src, the file
        // /w/src/a/b.ts goes to <to>/a/b.ts.
        const QString target = to + u'/' + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// A port on 127.0.0.1 that is free now (closedPort() keeps its port bound, to stay closed).
int freePort() {
    // Listening without a port number lets the system choose one. The probe closes on return, so
    // the number is a candidate until its user binds it; 0 means that listening failed.
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
}

} // namespace

// The built app asks the real relay Worker, run by `wrangler dev --local` on 127.0.0.1, which
// fetches from a fake ESPN; the relay token lives in the private session's keyring.
class TestRelayWorker : public QObject {
    Q_OBJECT

    FakeHttpServer m_espn;
    FakeHttpServer m_liveTennis; // this computer's own Live Tennis API
    QTemporaryDir m_home;        // the app's settings
    QTemporaryDir m_worker; // a copy of the Worker, so that wrangler writes nothing into the tree
    QProcess m_wrangler;
    // Stays 0 until initTestCase() picks the port; relayBase() and relayAnswers() both build on
    // it.
    int m_port = 0;

    QString relayBase() const {
        return QStringLiteral("http://127.0.0.1:") + QString::number(m_port);
    }

    // Writes the file that the child process finds through the XDG_CONFIG_HOME set in print(). The
    // local QSettings flushes in its destructor, so the value is on disk before the next run. An
    // empty address makes the app fetch from ESPN directly.
    void setRelayURL(const QString& url) {
        QSettings prefs(m_home.filePath(QStringLiteral("config/Rallyline/Rallyline.conf")),
                        QSettings::IniFormat);
        prefs.setValue(QStringLiteral("relayURL"), url);
    }

    // Blocks until the save coroutine is done, because the app reads the entry from another
    // process right afterwards.
    static void saveToken(const QString& token,
                          const QString& account = APIKeyStore::relayTokenAccount) {
        KeychainSecretStore secrets;
        APIKeyStore keys(secrets);
        QCoro::waitFor(keys.save(token, account));
    }

    // `rallyline --print --json`; the session bus stays, for the keyring.
    QJsonObject print() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DISPLAY"));
        // HOME and the config directory both point into m_home, so the run reads the settings
        // written here and not those of the user.
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("RALLYLINE_ESPN_BASE"), m_espn.base());
        env.insert(QStringLiteral("RALLYLINE_LIVE_TENNIS_BASE"), m_liveTennis.base());
        // A fixed time zone keeps dates in the output and in the ESPN requests independent of the
        // machine.
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(RALLYLINE_EXECUTABLE),
                      {QStringLiteral("--print"), QStringLiteral("--json")});
        // A child that takes over a minute is killed and waited for once more, so that it has
        // ended before its exit code and output are read.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
        }
        if (process.exitCode() != 0)
            qWarning() << "rallyline exited with" << process.exitCode()
                       << process.readAllStandardError();
        // Output that is not a JSON object becomes an empty object, which then fails the caller's
        // comparisons instead of stopping here.
        return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    }

    // True once the Worker answers an authorised request.
    bool relayAnswers() {
        // A refused connection yields a result without a response; that and a status other than
        // 200 both count as not ready yet.
        httplib::Client client("127.0.0.1", m_port);
        client.set_connection_timeout(std::chrono::seconds(2));
        const auto answer =
            client.Get("/follows", {{"Authorization", "Bearer " + relayToken.toStdString()}});
        return answer && answer->status == 200;
    }

    // Returns early when wrangler did not start or has already ended, as after a skipped
    // initTestCase().
    void stopWrangler() {
        if (m_wrangler.state() == QProcess::NotRunning)
            return;
        // wrangler runs workerd in child processes: end the whole group it leads.
        const auto group = pid_t(m_wrangler.processId());
        ::kill(-group, SIGTERM);
        // The leader has 15 seconds to end after SIGTERM; then SIGKILL goes to the same group, and
        // the second wait collects the process.
        if (!m_wrangler.waitForFinished(15000)) {
            ::kill(-group, SIGKILL);
            m_wrangler.waitForFinished();
        }
    }

private Q_SLOTS:
    void initTestCase() {
        const QString wrangler = workerSource + QStringLiteral("/node_modules/.bin/wrangler");
        if (!QFileInfo::exists(wrangler))
            QSKIP("relay-worker/node_modules is missing (npm ci in relay-worker)");

        // The fake must be set up first, since its address goes into the Worker's variables below.
        serveUsOpen(m_espn);

        const QString dir = m_worker.path();
        QVERIFY(copyTree(workerSource + QStringLiteral("/src"), dir + QStringLiteral("/src")));
        for (const char* file : {"wrangler.toml", "package.json"})
            QVERIFY(QFile::copy(workerSource + u'/' + QLatin1String(file),
                                dir + u'/' + QLatin1String(file)));
        // A link makes the packages resolvable from the copy without duplicating the whole
        // dependency tree.
        QVERIFY(QFile::link(workerSource + QStringLiteral("/node_modules"),
                            dir + QStringLiteral("/node_modules")));
        // wrangler dev reads the Worker's variables from .dev.vars in its working directory, so
        // the file has to be written and closed before the start. ESPN_BASE is what turns the
        // Worker's fetches towards m_espn.
        QFile vars(dir + QStringLiteral("/.dev.vars"));
        QVERIFY(vars.open(QIODevice::WriteOnly));
        vars.write("RELAY_TOKEN=" + relayToken.toUtf8() + "\nESPN_BASE=" + m_espn.base().toUtf8() +
                   "\n");
        vars.close();

        // Offline: no login, no metrics, no request for the edge's request.cf data.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), dir + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/home/config"));
        env.insert(QStringLiteral("WRANGLER_SEND_METRICS"), QStringLiteral("false"));
        env.insert(QStringLiteral("CLOUDFLARE_CF_FETCH_ENABLED"), QStringLiteral("false"));
        env.insert(QStringLiteral("NO_COLOR"), QStringLiteral("1"));
        m_port = freePort();
        int inspectorPort = freePort(); // a released port may come back at once
        while (inspectorPort == m_port)
            inspectorPort = freePort();
        m_wrangler.setProcessEnvironment(env);
        m_wrangler.setWorkingDirectory(dir);
        // With both channels merged, the readAll() in the waiting loop below also shows what
        // wrangler wrote to standard error.
        m_wrangler.setProcessChannelMode(QProcess::MergedChannels);
        // Runs in the child before wrangler is executed and makes it leader of a new process group
        // whose id equals its pid. stopWrangler() relies on that when it signals the negative pid.
        m_wrangler.setChildProcessModifier([] { ::setpgid(0, 0); });
        m_wrangler.start(wrangler,
                         {QStringLiteral("dev"), QStringLiteral("--local"), QStringLiteral("--ip"),
                          QStringLiteral("127.0.0.1"), QStringLiteral("--port"),
                          QString::number(m_port), QStringLiteral("--inspector-port"),
                          QString::number(inspectorPort), QStringLiteral("--persist-to"),
                          dir + QStringLiteral("/state"),
                          QStringLiteral("--show-interactive-dev-session=false")});
        QVERIFY(m_wrangler.waitForStarted());
        QElapsedTimer started;
        started.start();
        // Each round waits up to 250 ms for wrangler to end. An early end or two minutes without a
        // good answer fails the setup, with wrangler's own output as the message.
        while (!relayAnswers()) {
            // Waiting on the process also notices its end, which a plain sleep would not.
            const bool ended = m_wrangler.waitForFinished(250);
            QVERIFY2(!ended && started.elapsed() < 120000, m_wrangler.readAll().constData());
        }

        saveToken(relayToken);
        setRelayURL(relayBase());
    }

    void printsTheRelaysMatches() {
        // Drops what earlier runs left in the log, which would upset the exact count of two
        // requests below.
        m_espn.clearRequests();
        const QJsonObject relayed = print();
        QCOMPARE(relayed.value(QStringLiteral("sourceLabel")).toString(), QStringLiteral("Relay"));
        QVERIFY(relayed.value(QStringLiteral("relayStatus")).toObject().contains(u"connected"));
        QVERIFY(relayed.value(QStringLiteral("errorMessage")).isNull());
        // Copied by value, because the log is cleared before the direct run.
        const auto relayedRequests = m_espn.requests();
        for (const auto& request : relayedRequests)
            QVERIFY2(!request.headers.contains(QStringLiteral("authorization")),
                     "the relay token must not travel on to ESPN");

        m_espn.clearRequests();
        // The second run fetches directly and serves as the reference for the first. The address
        // is restored right after print(), ahead of the comparisons.
        setRelayURL(QString());
        const QJsonObject direct = print();
        setRelayURL(relayBase());
        QCOMPARE(direct.value(QStringLiteral("sourceLabel")).toString(), QStringLiteral("ESPN"));
        // Through the relay ESPN sees the app's own requests: paths and date window.
        const auto targets = [](const QList<FakeHttpServer::Request>& requests) {
            QStringList list;
            for (const auto& request : requests)
                list << request.target;
            // Sorted because the order in which the requests arrive is not part of the comparison.
            list.sort();
            return list;
        };
        QCOMPARE(targets(relayedRequests), targets(m_espn.requests()));
        QCOMPARE(relayedRequests.size(), 2);

        const QJsonArray matches = relayed.value(QStringLiteral("matches")).toArray();
        QCOMPARE(matches.size(), 15);
        QCOMPARE(matches, direct.value(QStringLiteral("matches")).toArray());
        for (const char* list : {"live", "upcoming", "finished"})
            QCOMPARE(relayed.value(QLatin1String(list)), direct.value(QLatin1String(list)));
    }

    void wrongTokenFallsBackToESPN() {
        saveToken(QStringLiteral("not-the-token"));
        const QJsonObject doc = print();
        // Restored before the first comparison, so that a failure here does not leave later tests
        // with the wrong token.
        saveToken(relayToken);
        QCOMPARE(doc.value(QStringLiteral("relayStatus")).toObject(),
                 QJsonObject({{QStringLiteral("unreachable"),
                               QStringLiteral("Relay rejected the token")}}));
        QCOMPARE(doc.value(QStringLiteral("sourceLabel")).toString(), QStringLiteral("ESPN"));
        QCOMPARE(doc.value(QStringLiteral("matches")).toArray().size(), 15);
    }

    // The relay has no Live Tennis API key: the pinned live match gets its point scores with
    // this computer's own key, straight from the service.
    void pointsComeWithTheComputersOwnKey() {
        // The reply identifies the match by its players' names alone; it carries no match id.
        m_liveTennis.setHandler([](const FakeHttpServer::Request&) {
            return FakeHttpServer::Answer{
                200,
                R"({"data":[{"players":{"p1":{"name":"S. Gorzny"},"p2":{"name":"C. Hewitt"}},)"
                R"("score":{"points":["40","30"],"server":1}}]})",
                {},
                {}};
        });
        QSettings prefs(m_home.filePath(QStringLiteral("config/Rallyline/Rallyline.conf")),
                        QSettings::IniFormat);
        prefs.setValue(QStringLiteral("pinnedMatchID"), QStringLiteral("atp-184503"));
        // This QSettings object outlives the call to print(), so its destructor would flush too
        // late; sync() puts the pin on disk for the child.
        prefs.sync();
        saveToken(QStringLiteral("own-key"), APIKeyStore::liveTennisAccount);

        const QJsonObject doc = print();
        prefs.remove(QStringLiteral("pinnedMatchID"));
        prefs.sync();
        QCOMPARE(doc.value(QStringLiteral("sourceLabel")).toString(), QStringLiteral("Relay"));
        // Without this check an empty log would pass the loop below, which would have nothing to
        // compare.
        QVERIFY(!m_liveTennis.requests().isEmpty());
        for (const auto& request : m_liveTennis.requests())
            QCOMPARE(request.headers.value(QStringLiteral("x-api-key")), QStringLiteral("own-key"));
        // Stays null when the pinned match is not in the output; its points array is then empty
        // and the comparison fails.
        QJsonValue points;
        for (const QJsonValue& match : doc.value(QStringLiteral("matches")).toArray())
            if (match.toObject().value(QStringLiteral("id")) == QStringLiteral("atp-184503"))
                points = match.toObject().value(QStringLiteral("gamePoints"));
        QCOMPARE(points.toObject().value(QStringLiteral("points")).toArray(),
                 QJsonArray({QStringLiteral("40"), QStringLiteral("30")}));
    }

    // QtTest also calls this after a failed initTestCase(), so a wrangler that started but did not
    // answer is stopped too.
    void cleanupTestCase() { stopWrangler(); }
};

QTEST_GUILESS_MAIN(TestRelayWorker)
#include "tst_relayworker.moc"
