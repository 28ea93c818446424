#include "store/secretkeeper.h"
#include "support/storeharness.h"

#include <QTest>

Q_DECLARE_METATYPE(rl::SecretStore::State)

using namespace rl;
using namespace rl::test;

using Account = SecretKeeper::Account;

class TestSecretKeeper : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A token set or cleared while the keyring is locked, missing or refusing works at once and
    // is reported unsaved; once the keyring can be reached the change is stored there, and the
    // keyring's older copy never comes back. No unlock prompt opens.
    void changesReachTheKeyring_data() {
        QTest::addColumn<SecretStore::State>("state");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("token"); // empty: cleared
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QString>("stored"); // once reachable; empty: no item
        using State = SecretStore::State;
        QTest::newRow("set, keyring available")
            << State::Available << false << "new" << false << "new";
        QTest::newRow("set, keyring locked") << State::Locked << false << "new" << true << "new";
        QTest::newRow("set, no keyring yet")
            << State::Unavailable << false << "new" << true << "new";
        QTest::newRow("set, refused before and after the keyring appears")
            << State::Unavailable << true << "new" << true << "old";
        QTest::newRow("cleared, keyring available")
            << State::Available << false << "" << false << "";
        QTest::newRow("cleared, keyring locked") << State::Locked << false << "" << true << "";
        QTest::newRow("cleared, no keyring yet") << State::Unavailable << false << "" << true << "";
    }
    void changesReachTheKeyring() {
        QFETCH(SecretStore::State, state);
        QFETCH(bool, refuse);
        QFETCH(QString, token);
        QFETCH(bool, unsaved);
        QFETCH(QString, stored);
        LockableSecretStore secrets;
        secrets.current = state;
        secrets.refuseWrites = refuse;
        secrets.inner.items.insert(APIKeyStore::relayTokenAccount, "old");
        APIKeyStore keys(secrets);
        SecretKeeper keeper(&keys);
        QCoro::waitFor(keeper.start());
        QCOMPARE(keeper.keyringState(), state);

        const auto value = token.isEmpty() ? std::nullopt : std::optional(token);
        if (value) {
            const bool saved = QCoro::waitFor(keeper.save(Account::RelayToken, value));
            keeper.set(Account::RelayToken, value, saved);
        } else {
            keeper.forget(Account::RelayToken);
            QCoro::waitFor(keeper.remove(Account::RelayToken));
        }
        QCOMPARE(keeper.secret(Account::RelayToken).value, value);
        QCOMPARE(keeper.secret(Account::RelayToken).unsaved, unsaved);

        secrets.makeAvailable();
        QTRY_COMPARE(QString::fromUtf8(secrets.inner.items.value(APIKeyStore::relayTokenAccount)),
                     stored);
        QTRY_COMPARE(keeper.secret(Account::RelayToken).unsaved, refuse);
        QTest::qWait(50); // the read that follows the keyring's return
        QCOMPARE(keeper.secret(Account::RelayToken).value, value);
        QCOMPARE(keeper.keyringState(), SecretStore::State::Available);
        QCOMPARE(secrets.prompts, 0);
    }
};

QTEST_GUILESS_MAIN(TestSecretKeeper)
#include "tst_secretkeeper.moc"
