#include "feeds/apikeystore.h"

#include <QTest>

using namespace rl;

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

private Q_SLOTS:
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
