#include "feeds/apikeystore.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace rl;
using State = SecretStore::State;

namespace {

const QString secretsService = QStringLiteral("org.freedesktop.secrets");
const QString secretsPath = QStringLiteral("/org/freedesktop/secrets");
const QString loginCollection = QStringLiteral("/org/freedesktop/secrets/collection/login");

// A Secret Service secret: session, parameters, value, content type.
struct DBusSecret {
    QDBusObjectPath session;
    QByteArray parameters;
    QByteArray value;
    QString contentType;
};

QDBusArgument& operator<<(QDBusArgument& argument, const DBusSecret& secret) {
    argument.beginStructure();
    argument << secret.session << secret.parameters << secret.value << secret.contentType;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, DBusSecret& secret) {
    argument.beginStructure();
    argument >> secret.session >> secret.parameters >> secret.value >> secret.contentType;
    argument.endStructure();
    return argument;
}

QDBusMessage callSecrets(const QString& path, const QString& interface, const QString& method,
                         const QVariantList& arguments) {
    QDBusMessage call = QDBusMessage::createMethodCall(secretsService, path, interface, method);
    call.setArguments(arguments);
    return QDBusConnection::sessionBus().call(call);
}

} // namespace

Q_DECLARE_METATYPE(DBusSecret)

// Runs against a real Secret Service (gnome-keyring in a private D-Bus session), or, with
// RALLYLINE_TEST_NO_SECRET_SERVICE set, in a session that has none.
class TestKeyStore : public QObject {
    Q_OBJECT

    KeychainSecretStore m_secrets;
    APIKeyStore m_keys{m_secrets};

    std::optional<QString> load(const QString& account) {
        return QCoro::waitFor(m_keys.load(account));
    }
    void save(const QString& text, const QString& account) {
        QCoro::waitFor(m_keys.save(text, account));
    }
    void remove(const QString& account) { QCoro::waitFor(m_keys.remove(account)); }

    static bool noService() {
        return qEnvironmentVariableIsSet("RALLYLINE_TEST_NO_SECRET_SERVICE");
    }

    // Through the Secret Service, as another program (or the screen lock) would.
    static void lockKeyring() {
        const QDBusMessage reply = callSecrets(
            secretsPath, QStringLiteral("org.freedesktop.Secret.Service"), QStringLiteral("Lock"),
            {QVariant::fromValue(QList<QDBusObjectPath>{QDBusObjectPath(loginCollection)})});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    }
    // With the login password, as the desktop does after the user typed it.
    static void unlockKeyring() {
        const QDBusMessage session =
            callSecrets(secretsPath, QStringLiteral("org.freedesktop.Secret.Service"),
                        QStringLiteral("OpenSession"),
                        {QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
        QCOMPARE(session.type(), QDBusMessage::ReplyMessage);
        const DBusSecret password{qvariant_cast<QDBusObjectPath>(session.arguments().value(1)),
                                  {},
                                  QByteArrayLiteral("pw"),
                                  QStringLiteral("text/plain")};
        const QDBusMessage reply = callSecrets(
            secretsPath,
            QStringLiteral("org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface"),
            QStringLiteral("UnlockWithMasterPassword"),
            {QVariant::fromValue(QDBusObjectPath(loginCollection)), QVariant::fromValue(password)});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
    }

private Q_SLOTS:
    void initTestCase() {
        qDBusRegisterMetaType<DBusSecret>();
        // Every unlock prompt is turned down at once, as if dismissed: this process takes the
        // prompter's name, so that none can open on a desktop this test may run in.
        QDBusConnection::sessionBus().registerService(
            QStringLiteral("org.gnome.keyring.SystemPrompter"));
    }

    void init() {
        remove(APIKeyStore::liveTennisAccount);
        remove(APIKeyStore::relayTokenAccount);
    }

    void withoutSecretServiceSecretsAreAbsent() {
        if (!noService())
            QSKIP("a Secret Service is running");
        save(QStringLiteral("k3y"), APIKeyStore::liveTennisAccount);
        QCOMPARE(load(APIKeyStore::liveTennisAccount), std::nullopt);
    }

    void saveReplacesAndAccountsAreSeparate() {
        if (noService())
            QSKIP("no Secret Service");
        QCOMPARE(load(APIKeyStore::liveTennisAccount), std::nullopt);
        save(QStringLiteral("first"), APIKeyStore::liveTennisAccount);
        save(QStringLiteral("second"), APIKeyStore::liveTennisAccount);
        save(QStringLiteral("token"), APIKeyStore::relayTokenAccount);
        QCOMPARE(load(APIKeyStore::liveTennisAccount), QStringLiteral("second"));
        QCOMPARE(load(APIKeyStore::relayTokenAccount), QStringLiteral("token"));

        // One item per account: once deleted, nothing of the first save is left behind.
        remove(APIKeyStore::liveTennisAccount);
        QCOMPARE(load(APIKeyStore::liveTennisAccount), std::nullopt);
        QCOMPARE(load(APIKeyStore::relayTokenAccount), QStringLiteral("token"));
        remove(APIKeyStore::liveTennisAccount); // deleting a missing item is fine
    }

    void textRoundTrips_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("non-ASCII") << QStringLiteral("clé-Świątek-\U0001F3BE");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces kept") << QStringLiteral(" padded ");
    }
    void textRoundTrips() {
        if (noService())
            QSKIP("no Secret Service");
        QFETCH(QString, text);
        save(text, APIKeyStore::relayTokenAccount);
        QCOMPARE(load(APIKeyStore::relayTokenAccount), text);
    }

    // Unlocked from the start, locked by someone else, unlocked again: the store follows on its
    // own. A locked keyring neither gives its secrets nor takes new ones (its unlock prompt is
    // turned down); unlocked, it has kept what it held.
    void lockedThenUnlocked() {
        if (noService())
            QSKIP("no Secret Service");
        QCOMPARE(QCoro::waitFor(m_secrets.probe()), State::Available);
        save(QStringLiteral("k3y"), APIKeyStore::liveTennisAccount);
        QSignalSpy changed(&m_secrets, &KeychainSecretStore::stateChanged);

        lockKeyring();
        QTRY_COMPARE(m_secrets.state(), State::Locked);
        QCOMPARE(changed.size(), 1);
        QVERIFY(
            !QCoro::waitFor(m_keys.save(QStringLiteral("t0k"), APIKeyStore::relayTokenAccount)));
        QCOMPARE(load(APIKeyStore::liveTennisAccount), std::nullopt);
        QCOMPARE(QCoro::waitFor(m_secrets.probe()), State::Locked);

        unlockKeyring();
        QTRY_COMPARE(m_secrets.state(), State::Available);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(load(APIKeyStore::liveTennisAccount), QStringLiteral("k3y"));
        QCOMPARE(load(APIKeyStore::relayTokenAccount), std::nullopt);
    }

    // No Secret Service at first: nothing is kept, and saying so is no prompt. One that starts
    // later is noticed without asking, and takes the secrets from then on.
    void serviceAppearingLater() {
        if (!noService())
            QSKIP("a Secret Service runs from the start");
        QCOMPARE(QCoro::waitFor(m_secrets.probe()), State::Unavailable);
        QCOMPARE(m_secrets.state(), State::Unavailable);
        QVERIFY(
            !QCoro::waitFor(m_keys.save(QStringLiteral("k3y"), APIKeyStore::liveTennisAccount)));

        QProcess daemon;
        daemon.start(QStringLiteral("gnome-keyring-daemon"),
                     {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                      QStringLiteral("--components=secrets")});
        QVERIFY(daemon.waitForStarted());
        daemon.write("pw");
        daemon.closeWriteChannel();
        QTRY_COMPARE_WITH_TIMEOUT(m_secrets.state(), State::Available, 15000);
        QVERIFY(QCoro::waitFor(m_keys.save(QStringLiteral("k3y"), APIKeyStore::liveTennisAccount)));
        QCOMPARE(load(APIKeyStore::liveTennisAccount), QStringLiteral("k3y"));
        QVERIFY(QCoro::waitFor(m_keys.remove(APIKeyStore::liveTennisAccount)));

        daemon.terminate();
        QVERIFY(daemon.waitForFinished());
        QTRY_COMPARE(m_secrets.state(), State::Unavailable);
    }

    void invalidUtf8ReadsAsAbsent() {
        if (noService())
            QSKIP("no Secret Service");
        QCoro::waitFor(
            m_secrets.write(APIKeyStore::liveTennisAccount, QByteArray("\xff\xfe\x80", 3)));
        QCOMPARE(load(APIKeyStore::liveTennisAccount), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestKeyStore)
#include "tst_keystore.moc"
