/*
 * Checks the settings form at three levels: the functions that turn state into wording, the
 * SettingsModel behind the form, and the QML form itself in a window. The wording tests are mostly
 * tables, with a data function that feeds the test of the same name. The larger tests build a
 * ScoreStore on fake servers and secret stores, start it, wait for its first refresh and stop
 * polling, so that what follows is driven by the test's own calls. The view reads the model
 * through a context property, so the property is set before the QML loads and the view goes before
 * the model does.
 */
#include "model/preferencekeys.h"
#include "platform/loginitem.h"
#include "platform/preferences.h"
#include "settings/settingsmodel.h"
#include "settings/settingstext.h"
#include "settings/settingswindow.h"
#include "support/matchbuilder.h"
#include "support/storeharness.h"

#include <QDir>
#include <QFile>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace rl;
using namespace rl::test;
using Usage = LiveTennisService::Usage;
using KeyringState = SecretStore::State;

namespace {

// A keyring that stays locked, its unlock prompts turned down at once.
class LockedSecretStore final : public SecretStore {
public:
    // A read finds nothing instead of failing, and the plain write and removal finish at once
    // without effect; the two try variants below report the refusal through false.
    QCoro::Task<std::optional<QByteArray>> read(QString) override { co_return std::nullopt; }
    QCoro::Task<> write(QString, QByteArray) override { co_return; }
    QCoro::Task<> remove(QString) override { co_return; }
    QCoro::Task<bool> tryWrite(QString, QByteArray) override { co_return false; }
    QCoro::Task<bool> tryRemove(QString) override { co_return false; }
    // Constant, so the notes that depend on a locked keyring do not clear by themselves during a
    // test.
    State state() const override { return State::Locked; }
};

} // namespace

// Lets the enum serve as a column type in keyringNotes_data().
Q_DECLARE_METATYPE(rl::SettingsText::Secret)
Q_DECLARE_METATYPE(rl::SecretStore::State)

class TestSettings : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The hours are calls per day times the interval in seconds, divided by 3600. The fields of
    // Usage are, in order, calls used, calls left, daily limit and plan name.
    void coverage_data() {
        QTest::addColumn<double>("interval");
        QTest::addColumn<std::optional<Usage>>("usage");
        QTest::addColumn<bool>("relay");
        QTest::addColumn<QString>("text");
        const QString tail = QStringLiteral(" of live points at this rate. Calls are only made "
                                            "while the tray match is live.");
        // Without usage data the text assumes the free plan with 100 calls: 100 × 90 s = 9000 s,
        // which is 2.5 hours.
        QTest::newRow("no usage, 90 s") << 90.0 << std::optional<Usage>() << false
                                        << "Free plan: 100 calls/day ≈ 2.5 hours" + tail;
        // 100 × 30 s = 3000 s = 0.83 hours, shown with one decimal.
        QTest::newRow("30 s") << 30.0 << std::optional<Usage>() << false
                              << "Free plan: 100 calls/day ≈ 0.8 hours" + tail;
        // 100 × 180 s = 18000 s, exactly 5 hours; the decimal stays.
        QTest::newRow("180 s") << 180.0 << std::optional<Usage>() << false
                               << "Free plan: 100 calls/day ≈ 5.0 hours" + tail;
        // 1000 × 90 s = 90000 s = 25 hours, more than a day, so words replace the number. The text
        // names the limit of 1000, not the 999 calls left.
        QTest::newRow("pro, all day")
            << 90.0 << std::optional(Usage{1, 999, 1000, QStringLiteral("pro")}) << false
            << "Pro plan: 1000 calls/day ≈ all day" + tail;
        // The plan name arrives in lower case and is shown with a capital. A connected relay adds
        // a sentence and leaves the calculation alone.
        QTest::newRow("relay connected, lower-case plan")
            << 90.0 << std::optional(Usage{0, 100, 100, QStringLiteral("basic")}) << true
            << "Basic plan: 100 calls/day ≈ 2.5 hours" + tail +
                   " The relay shares one call between all your computers.";
    }
    void coverage() {
        QFETCH(double, interval);
        QFETCH(std::optional<Usage>, usage);
        QFETCH(bool, relay);
        QFETCH(QString, text);
        QCOMPARE(SettingsText::coverageText(interval, usage, relay), text);
    }

    void quietHoursTimes() {
        // Quiet hours are kept as minutes since midnight: 1320 / 60 = 22, so 22:00.
        QCOMPARE(SettingsText::timeOfMinutes(1320), QTime(22, 0));
        QCOMPARE(SettingsText::timeOfMinutes(420), QTime(7, 0));
        // The way back: 23 × 60 + 15 = 1395.
        QCOMPARE(SettingsText::minutesOfTime(QTime(23, 15)), 1395);
        // An invalid time counts as midnight, so no negative number of minutes comes out.
        QCOMPARE(SettingsText::minutesOfTime(QTime()), 0);
    }

    void relayStatusLines() {
        // A fixed time zone and the C locale make the clock time in the status text the same on
        // each machine.
        const DateContext context{utc(2026, 3, 10, 12), QTimeZone::utc(), QLocale::c()};
        using Status = ScoreStore::RelayStatus;
        using Tone = SettingsText::Tone;
        // With no status yet, the address decides: empty means that the relay is off, anything
        // else that the first answer is awaited.
        QCOMPARE(SettingsText::relayStatusLine(std::nullopt, QString(), context),
                 (SettingsText::StatusLine{QStringLiteral("Off"), Tone::Secondary, {}}));
        QCOMPARE(SettingsText::relayStatusLine(std::nullopt, QStringLiteral("https://r"), context),
                 (SettingsText::StatusLine{QStringLiteral("Connecting…"), Tone::Secondary, {}}));
        QCOMPARE(SettingsText::relayStatusLine(
                     Status::unreachable(QStringLiteral("Relay rejected the token")),
                     QStringLiteral("https://r"), context),
                 (SettingsText::StatusLine{
                     QStringLiteral("Relay rejected the token. Fetching directly."), Tone::Warning,
                     QStringLiteral("warning")}));
        // The last argument says whether there is a token. With false the line warns instead of
        // showing "Connecting…", as no answer is to be expected without one.
        QCOMPARE(SettingsText::relayStatusLine(std::nullopt, QStringLiteral("https://r"), context,
                                               false),
                 (SettingsText::StatusLine{QStringLiteral("No relay token. Fetching directly."),
                                           Tone::Warning, QStringLiteral("warning")}));
        const auto connected = SettingsText::relayStatusLine(
            Status::connected(utc(2026, 3, 10, 14, 5)), QStringLiteral("https://r"), context);
        // Text and tone are compared one by one here, which leaves the icon of the connected state
        // open.
        QCOMPARE(connected.text, QStringLiteral("Connected, updated 14:05"));
        QCOMPARE(connected.tone, Tone::Success);
    }

    // Saving needs an address with a web scheme and a host, and a token that is either typed in or
    // already stored. Each row breaks or bends one of these conditions.
    void saveEnabling_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("address and token") << "https://relay.example.workers.dev"
                                           << "t" << false << true;
        QTest::newRow("no scheme") << "relay.example.workers.dev"
                                   << "t" << false << false;
        // Has a scheme and a host, but not a scheme the relay can be reached by.
        QTest::newRow("ftp") << "ftp://relay.example"
                             << "t" << false << false;
        QTest::newRow("no host") << "https://"
                                 << "t" << false << false;
        // Schemes are compared without regard to case.
        QTest::newRow("upper-case HTTPS") << "HTTPS://relay.example"
                                          << "t" << false << true;
        QTest::newRow("no token, none stored") << "https://relay.example"
                                               << "" << false << false;
        // An empty token field means that the stored token is kept, so the address alone is
        // enough.
        QTest::newRow("no token, one stored") << "https://relay.example"
                                              << "" << true << true;
    }
    void saveEnabling() {
        QFETCH(QString, url);
        QFETCH(QString, token);
        QFETCH(bool, stored);
        QFETCH(bool, enabled);
        QCOMPARE(SettingsText::canSaveRelay(url, token, stored), enabled);
    }

    void usageMeter() {
        // The limit for the low warning is inclusive: 20 of 100 calls left is low, while 21,
        // checked below, is not.
        const auto at20 = SettingsText::usageMeter(Usage{80, 20, 100, QStringLiteral("free")});
        QVERIFY(at20.low);
        QCOMPARE(at20.left, QStringLiteral("20 of 100 calls left today"));
        QCOMPARE(at20.right, QStringLiteral("Free plan · 80 used"));
        QVERIFY(!SettingsText::usageMeter(Usage{79, 21, 100, QStringLiteral("free")}).low);
        // A daily limit of 0 still gives a total of 1, so that the meter does not get an empty
        // range.
        const auto none = SettingsText::usageMeter(Usage{0, 0, 0, QStringLiteral("demo")});
        QCOMPARE(none.total, 1);
        QCOMPARE(SettingsText::usageMeter(Usage{23, 77, 100, QStringLiteral("demo")}).right,
                 QStringLiteral("Demo plan · 23 used"));
    }

    // A relay with a key takes over the live points and turns this computer's key into a backup.
    // If the relay has none, the own key is in charge again. An error replaces the text but leaves
    // the button as it was.
    void keyRow_data() {
        QTest::addColumn<std::optional<QString>>("error");
        QTest::addColumn<bool>("relay");
        QTest::addColumn<bool>("ownKey");
        QTest::addColumn<bool>("relayWithoutKey");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("button");
        QTest::newRow("own key") << std::optional<QString>() << false << true << false
                                 << "Live points on for the tray match"
                                 << "Remove key";
        QTest::newRow("relay and own key")
            << std::optional<QString>() << true << true << false << "Live points via relay"
            << "Remove backup key";
        // Without an own key there is nothing to remove, so the button text is empty.
        QTest::newRow("relay alone")
            << std::optional<QString>() << true << false << false << "Live points via relay"
            << "";
        QTest::newRow("last call failed")
            << std::optional(QStringLiteral("Live Tennis API limit reached")) << false << true
            << false << "Live Tennis API limit reached"
            << "Remove key";
        // The relay has no key of its own: this computer's key fetches the points.
        QTest::newRow("relay without a key, own key")
            << std::optional<QString>() << true << true << true
            << "Live points with this computer's key (the relay has none)"
            << "Remove key";
        // With neither key the error itself is the text, and no button is offered.
        QTest::newRow("relay without a key, no own key")
            << std::optional(QStringLiteral("Relay has no Live Tennis API key")) << true << false
            << true << "Relay has no Live Tennis API key"
            << "";
    }
    void keyRow() {
        QFETCH(std::optional<QString>, error);
        QFETCH(bool, relay);
        QFETCH(bool, ownKey);
        QFETCH(bool, relayWithoutKey);
        QFETCH(QString, text);
        QFETCH(QString, button);
        const auto status = SettingsText::keyStatus(error, relay, ownKey, relayWithoutKey);
        QCOMPARE(status.text, text);
        QCOMPARE(status.button, button);
        // The warning look follows from the error alone, whatever the relay and the keys are.
        QCOMPARE(status.warning, error.has_value());
        // The help text comes with the backup key and in no other row, hence the comparison with
        // the button's label.
        QCOMPARE(status.help.isEmpty(), button != u"Remove backup key");
    }

    // The unsaved flag means that memory and keyring differ. Together with a secret it stands for
    // a save still to be done, without one for a removal still to be done. The state then decides
    // whether that can happen later, on unlocking, or not at all. The secret's kind merely
    // switches the wording between key and token.
    void keyringNotes_data() {
        using Secret = SettingsText::Secret;
        QTest::addColumn<Secret>("secret");
        QTest::addColumn<KeyringState>("state");
        QTest::addColumn<bool>("hasSecret");
        QTest::addColumn<bool>("unsaved");
        QTest::addColumn<QString>("note");
        QTest::newRow("all well") << Secret::LiveKey << KeyringState::Available << false << false
                                  << "";
        QTest::newRow("locked, nothing read")
            << Secret::LiveKey << KeyringState::Locked << false << false
            << "Keyring locked — the key is read when it unlocks";
        // A secret already in memory goes on working while the keyring is locked, so there is
        // nothing to tell the user.
        QTest::newRow("read before it locked")
            << Secret::LiveKey << KeyringState::Locked << true << false << "";
        QTest::newRow("no keyring, nothing read")
            << Secret::RelayToken << KeyringState::Unavailable << false << false
            << "No keyring — a token entered here lasts until Rallyline quits";
        QTest::newRow("entered while locked")
            << Secret::LiveKey << KeyringState::Locked << true << true
            << "Keyring locked — the key is saved when it unlocks";
        QTest::newRow("entered without a keyring")
            << Secret::RelayToken << KeyringState::Unavailable << true << true
            << "No keyring — the token lasts until Rallyline quits";
        // The keyring is open and the key is still unsaved, which means that the keyring turned it
        // down; waiting for an unlock would not help.
        QTest::newRow("save refused")
            << Secret::LiveKey << KeyringState::Available << true << true
            << "Not saved in the keyring — the key lasts until Rallyline quits";
        // The token is gone from memory but still in the keyring, so its removal is announced for
        // the next unlock.
        QTest::newRow("removed while locked")
            << Secret::RelayToken << KeyringState::Locked << false << true
            << "Keyring locked — the token is removed from it when it unlocks";
        QTest::newRow("removal refused") << Secret::LiveKey << KeyringState::Available << false
                                         << true << "Could not remove the key from the keyring";
    }
    void keyringNotes() {
        QFETCH(SettingsText::Secret, secret);
        QFETCH(KeyringState, state);
        QFETCH(bool, hasSecret);
        QFETCH(bool, unsaved);
        QFETCH(QString, note);
        QCOMPARE(SettingsText::keyringNote(secret, state, hasSecret, unsaved), note);
    }

    // A locked keyring and a preferences file that cannot be written: the form says so at the
    // key and relay rows and at its top, and a key entered meanwhile works but is not saved.
    void keyringAndDiskTroubleShow() {
        QTemporaryDir dir;
        // A regular file in the place of a parent directory makes writing fail even for root,
        // which changed permissions would not do.
        QFile blocker(dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the directory should be
        blocker.close();
        Preferences prefs(dir.filePath(QStringLiteral("blocker/p.ini")));
        registerStandardDefaults(prefs);
        LockedSecretStore secrets;
        APIKeyStore keys(secrets);
        ManualSleeper sleeper;
        FakeHttpServer espn;
        espn.answer(200, scoreboard({{"1", "pre"}}));
        FakeHttpServer lta;
        lta.answer(200, R"({"data":[]})");
        // This value cannot reach the disk but still counts in memory: the status below speaks of
        // a token, not of a relay that is off. As the locked keyring yields no token, matches come
        // directly from the fake ESPN.
        prefs.set(Keys::relayURL, QStringLiteral("http://127.0.0.1:9/"));
        StoreServices services{prefs};
        services.keys = &keys;
        services.sleeper = &sleeper;
        services.espnDirect = [&espn] { return Endpoint{espn.base(), {}}; };
        services.liveTennisDirect = [&lta](const QString&) { return Endpoint{lta.base(), {}}; };
        services.httpTimeout = std::chrono::seconds(3);
        // Declared after the servers, keys and sleeper that its services refer to, so that it is
        // destroyed before them.
        ScoreStore store(services);
        // Connected before start(), so that the first refresh cannot finish unnoticed.
        QSignalSpy refreshed(&store, &ScoreStore::refreshFinished);
        store.start();
        QVERIFY(refreshed.wait(5000));
        // Keeps later refreshes from arriving by themselves while the form is inspected.
        store.stopPolling();
        QCOMPARE(store.matches().size(), 1);

        SettingsModel settings(store, prefs, nullptr, false);
        auto view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        // Must precede setSource(), because the bindings in the QML look up "settings" while it
        // loads.
        view->engine()->rootContext()->setContextProperty(QStringLiteral("settings"), &settings);
        view->setSource(QUrl(QStringLiteral("qrc:/Rallyline/Settings.qml")));
        QCOMPARE(view->status(), QQuickView::Ready);
        view->show();
        // An item counts as shown when it and its parents are visible and its text is not empty;
        // an unknown name gives false, not a crash.
        const auto shown = [&view](const char* name) {
            const auto* item =
                view->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
            return item && item->isVisible() && !item->property("text").toString().isEmpty();
        };
        QCOMPARE(settings.keyNote(),
                 QStringLiteral("Keyring locked — the key is read when it unlocks"));
        QCOMPARE(settings.relayNote(),
                 QStringLiteral("Keyring locked — the token is read when it unlocks"));
        QCOMPARE(settings.relayStatusText(), QStringLiteral("No relay token. Fetching directly."));
        // The path and the system's reason follow this prefix, so the rest of the text is left
        // open.
        QVERIFY(settings.preferencesError().startsWith(
            QStringLiteral("Settings could not be saved: ")));
        QVERIFY(shown("keyNote") && shown("relayNote") && shown("preferencesError"));

        settings.submitKey(QStringLiteral("k3y"));
        // The model finishes the save asynchronously, so the note is polled until it changes.
        QTRY_COMPARE(settings.keyNote(),
                     QStringLiteral("Keyring locked — the key is saved when it unlocks"));
        // The store uses the key from memory, although the locked keyring refused it.
        QVERIFY(store.hasOwnLiveAPIKey());
        QVERIFY(shown("keyNote"));
        // A new key sets off another refresh; it is awaited so that it does not run on into the
        // teardown.
        QVERIFY(refreshed.wait(5000));
        QTest::qWait(200);
        // Done by hand and not left to the end of the scope, so that the event loop can still run
        // for the deletes below while the model and the store exist.
        view.reset();
        QTest::qWait(50); // the scene graph frees its textures through deferred deletes
    }

    void testNotificationPrefersFollowed() {
        Match a = liveMatch(QStringLiteral("6-1 6-1"));
        a.id = QStringLiteral("a");
        Match b = liveMatch(QStringLiteral("6-1 6-1"));
        b.id = QStringLiteral("b");
        // The followed name is the second player of b, so either side of a match has to count.
        b.sides = scoredSides(QStringLiteral("6-1 6-1"), true, QStringLiteral("Eve New"),
                              QStringLiteral("Fay Old"));
        // b wins although a comes first, because it has a followed player. With nobody followed
        // the first match is taken, and without matches there is no result.
        QCOMPARE(SettingsText::testNotificationMatch({a, b}, {QStringLiteral("Fay Old")})->id,
                 QStringLiteral("b"));
        QCOMPARE(SettingsText::testNotificationMatch({a, b}, {})->id, QStringLiteral("a"));
        QVERIFY(!SettingsText::testNotificationMatch({}, {QStringLiteral("Fay Old")}));
    }

    void loginItem() {
        QTemporaryDir dir;
        // The space in the path forces quotes in the Exec line; the check further down looks for
        // them in the written file.
        LoginItem item(dir.filePath(QStringLiteral("autostart")),
                       QStringLiteral("rallyline.desktop"),
                       LoginItem::quoted(QStringLiteral("/opt/my apps/rallyline")));
        QVERIFY(!item.isEnabled());
        QVERIFY(item.setEnabled(true));
        QVERIFY(item.isEnabled());
        QFile entry(item.path());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        const QByteArray text = entry.readAll();
        entry.close();
        QVERIFY(text.contains("Exec=\"/opt/my apps/rallyline\"\n"));
        QVERIFY(text.startsWith("[Desktop Entry]\n"));

        // Hidden by the desktop's own settings: off.
        QVERIFY(entry.open(QIODevice::Append));
        entry.write("Hidden=true\n");
        entry.close();
        QVERIFY(!item.isEnabled());
        // An entry file that merely exists does not count as enabled. Switching on has to undo the
        // added Hidden=true, or isEnabled() would stay false.
        QVERIFY(item.setEnabled(true));
        QVERIFY(item.isEnabled());

        QVERIFY(QFile::remove(item.path())); // deleted from outside
        QVERIFY(!item.isEnabled());
        // Switching off what is already off is a success, so callers need not look first.
        QVERIFY(item.setEnabled(false)); // nothing to remove
        QVERIFY(item.setEnabled(true));
        QVERIFY(item.setEnabled(false));
        QVERIFY(!QFile::exists(item.path()));

        // A directory that cannot be written: the switch goes back to off.
        QFile blocker(dir.filePath(QStringLiteral("blocked")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the directory should be
        blocker.close();
        LoginItem blocked(dir.filePath(QStringLiteral("blocked/autostart")),
                          QStringLiteral("rallyline.desktop"), QStringLiteral("rallyline"));
        // The failure is reported to the caller, and the state afterwards is read as off, not as
        // the value asked for.
        QVERIFY(!blocked.setEnabled(true));
        QVERIFY(!blocked.isEnabled());
    }

    // The relay rows against a fake relay: what the user sees after each button.
    void relayRows() {
        QTemporaryDir dir;
        Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
        registerStandardDefaults(prefs);
        MemorySecretStore secrets;
        APIKeyStore keys(secrets);
        ManualSleeper sleeper;
        FakeHttpServer espn;
        // The direct source has one match while the relay's scoreboard is empty, so the number of
        // matches tells which of the two was used.
        espn.answer(200, scoreboard({{"1", "post", "Carlo Example", "Dan Sample", "6-4 6-4"}}));
        FakeHttpServer relay;
        // The handler holds this by reference; changing it later makes the relay refuse requests
        // without a new handler.
        int relayStatus = 200;
        QByteArray follows =
            R"({"players":[],"updatedAt":1,"phoneAlerts":false,"ntfyTopic":"t0p"})";
        // The order of the checks matters: the status goes first, so that a refusal covers each
        // path, and the update of the follows comes before the reply that returns them.
        relay.setHandler([&](const FakeHttpServer::Request& r) {
            if (relayStatus != 200)
                return FakeHttpServer::Answer{relayStatus, "{}", {}, {}};
            if (r.target.startsWith(QStringLiteral("/espn/")))
                return FakeHttpServer::Answer{200, scoreboard({}), {}, {}};
            // Does not return: the PUT falls through to the next check and is answered with the
            // state it has just set.
            if (r.target == u"/follows" && r.method == u"PUT")
                follows = R"({"players":[],"updatedAt":2,"phoneAlerts":true,"ntfyTopic":"t0p"})";
            if (r.target == u"/follows")
                return FakeHttpServer::Answer{200, follows, {}, {}};
            // Other paths, such as the one for the test alert, succeed with an empty object.
            return FakeHttpServer::Answer{200, "{}", {}, {}};
        });
        StoreServices services{prefs};
        services.keys = &keys;
        services.sleeper = &sleeper;
        services.espnDirect = [&espn] { return Endpoint{espn.base(), {}}; };
        services.httpTimeout = std::chrono::seconds(3);
        ScoreStore store(services);
        QSignalSpy refreshed(&store, &ScoreStore::refreshFinished);
        store.start();
        QVERIFY(refreshed.wait(5000));
        store.stopPolling();
        SettingsModel settings(store, prefs, nullptr, false);
        // The form itself, to see what shows.
        auto view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        view->engine()->rootContext()->setContextProperty(QStringLiteral("settings"), &settings);
        view->setSource(QUrl(QStringLiteral("qrc:/Rallyline/Settings.qml")));
        QCOMPARE(view->status(), QQuickView::Ready);
        const auto shown = [&view](const char* name) {
            const auto* item =
                view->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
            return item && item->isVisible();
        };
        view->show();
        // A choice shows the stored value, and follows it.
        const auto choice = [&view](const char* name) {
            return view->rootObject()
                ->findChild<QQuickItem*>(QString::fromLatin1(name))
                ->property("displayText")
                .toString();
        };
        QCOMPARE(choice("density"), QStringLiteral("Comfortable"));
        settings.setDensity(QStringLiteral("compact"));
        // The model was changed from outside the control, which must follow without being touched.
        QCOMPARE(choice("density"), QStringLiteral("Compact: one line per upcoming match"));
        QVERIFY(!shown("quietFrom") && !shown("quietUntil"));
        settings.setQuietHours(true);
        QVERIFY(shown("quietFrom") && shown("quietUntil"));
        // 23:15 is 23 × 60 + 15 = 1395 minutes, and the preference stores it as a real number.
        settings.setQuietStart(23 * 60 + 15);
        QCOMPARE(prefs.real(Keys::alertQuietStart), 1395.0);
        settings.setQuietHours(false);
        QVERIFY(!shown("quietFrom"));
        // No key is stored at this point, so the form offers the entry field in the place of the
        // status row.
        QVERIFY(shown("keyField") && !shown("keyStatus"));
        QVERIFY(!shown("phoneAlerts"));
        QCOMPARE(settings.relayStatusText(), QStringLiteral("Off"));
        QCOMPARE(settings.tokenPlaceholder(), QStringLiteral("Paste the relay token"));
        // The address is good, but there is neither a typed nor a stored token.
        QVERIFY(!settings.canSaveRelay(relay.base(), QString()));

        // Saves the address and token, which starts a refresh through the relay; the connected
        // state appears after it.
        settings.saveRelay(relay.base(), QStringLiteral("tok"));
        QVERIFY(refreshed.wait(5000));
        QTRY_VERIFY(settings.relayConnected());
        QVERIFY(shown("phoneAlerts"));
        QCOMPARE(settings.relayStatusTone(), QStringLiteral("success"));
        QCOMPARE(settings.tokenPlaceholder(), QStringLiteral("Saved (paste to replace)"));
        // With "tok" stored, a different address can be saved with an empty token field.
        QVERIFY(settings.canSaveRelay(relay.base() + QStringLiteral("/v2"), QString()));
        // Nothing in the test asks for the follows: they load once the phone alert rows appear.
        QTRY_COMPARE(settings.followsState(), QStringLiteral("ready")); // loaded as it showed
        QTest::qWait(200);
        QCOMPARE(settings.ntfyTopic(), QStringLiteral("t0p"));
        // The fake starts with phoneAlerts false and reports true after a PUT.
        settings.switchPhoneAlerts(true);
        QTRY_VERIFY(settings.phoneAlerts());
        settings.sendTestPhoneAlert();
        QTRY_COMPARE(settings.phoneTestResult(), QStringLiteral("Sent"));

        // Only a new address: the token stays.
        settings.saveRelay(relay.base() + u'/', QString());
        QVERIFY(refreshed.wait(5000));
        // An empty token field must not overwrite the stored token with an empty one.
        QCOMPARE(secrets.items.value(APIKeyStore::relayTokenAccount), QByteArray("tok"));

        // From here on the fake relay answers everything with 401.
        relayStatus = 401;
        // Waits for the whole refresh, so the checks below can compare at once without polling.
        QCoro::waitFor(store.refresh());
        QCOMPARE(settings.relayStatusText(),
                 QStringLiteral("Relay rejected the token. Fetching directly."));
        QVERIFY(!settings.relayConnected());
        QVERIFY(!shown("phoneAlerts"));
        QCOMPARE(store.matches().size(), 1); // fetched directly all the same
        // The model still passes the request on, and the relay's refusal becomes the result text.
        settings.sendTestPhoneAlert();
        QTRY_COMPARE(settings.phoneTestResult(), QStringLiteral("Relay rejected the token"));

        // Turning the relay off clears the address and also takes the token out of the secret
        // store.
        settings.turnOffRelay();
        QTRY_COMPARE(settings.relayStatusText(), QStringLiteral("Off"));
        QCOMPARE(settings.relayURL(), QString());
        QVERIFY(!secrets.items.contains(APIKeyStore::relayTokenAccount));
        QVERIFY(!settings.relayConnected());
        QVERIFY(refreshed.wait(5000));
        QTest::qWait(100);

        // A form taller than its window shows its scroll bar all the time; one that fits, none.
        const auto scrollBarPolicy = [&view] {
            const auto* scroll =
                view->rootObject()->findChild<QQuickItem*>(QStringLiteral("settingsScroll"));
            for (const QQuickItem* child : scroll->findChildren<QQuickItem*>())
                if (child->inherits("QQuickScrollBar") &&
                    child->property("orientation").toInt() == Qt::Vertical)
                    return child->property("policy").toInt();
            return -1;
        };
        // The numbers behind ScrollBar.AlwaysOn and ScrollBar.AlwaysOff of Qt Quick Controls, read
        // through property() because the C++ class is private to Qt.
        constexpr int alwaysOn = 2, alwaysOff = 1;
        // 300 pixels is too low for the form and 5000 more than it needs, which gives one case on
        // each side.
        view->rootObject()->setHeight(300);
        QTRY_COMPARE(scrollBarPolicy(), alwaysOn);
        view->rootObject()->setHeight(5000);
        QTRY_COMPARE(scrollBarPolicy(), alwaysOff);
        view.reset();
        QTest::qWait(50); // the scene graph frees its textures through deferred deletes
    }

    // The launch-at-login switch reads the autostart entry when the form is built and after
    // each flip, not with every store update (a PATH search and a file read each time).
    void launchAtLoginReadOnce() {
        QTemporaryDir dir;
        Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
        registerStandardDefaults(prefs);
        StoreServices services{prefs};
        // Built with preferences alone and not started; it is here to send the update that the
        // form must not react to.
        ScoreStore store(services);
        // Unlike loginItem(), this works on the program's own entry in the config directory, not
        // on one in a temporary directory. That is why its path is compared with XDG_CONFIG_HOME
        // before the first write.
        LoginItem entry = LoginItem::forThisProgram(false);
        QVERIFY(entry.path().startsWith(qEnvironmentVariable("XDG_CONFIG_HOME")));
        // Gives the form a known starting state, whatever an earlier run left.
        QVERIFY(entry.setEnabled(false));
        SettingsModel settings(store, prefs, nullptr, false);
        QVERIFY(!settings.launchAtLogin());
        QVERIFY(entry.setEnabled(true)); // behind the form's back
        // Sends a store update. If the form read the entry again at this point, the next check
        // would see true.
        store.publishDemoStep({});
        QVERIFY(!settings.launchAtLogin());
        // A flip writes the entry and reads it back, so the form and the file agree again.
        settings.setLaunchAtLogin(false);
        QVERIFY(!settings.launchAtLogin());
        QVERIFY(!entry.isEnabled());
        settings.setLaunchAtLogin(true);
        QVERIFY(settings.launchAtLogin());
        QVERIFY(entry.isEnabled());
        // Leaves no autostart entry behind.
        QVERIFY(entry.setEnabled(false));
    }

    // A fixed-width form: closable, not maximisable; the app's icon for the task manager.
    void windowFurniture() {
        SettingsWindow window({});
        window.show();
        // Asked for after show(), and checked before the flags are read through it.
        QQuickView* view = window.view();
        QVERIFY(view);
        QVERIFY(!(view->flags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(view->flags() & Qt::WindowCloseButtonHint);
        // A wrong resource path gives an icon without an image, which shows only once a pixmap is
        // requested.
        QVERIFY(!view->icon().pixmap(32).isNull());
        view->close();
        // Lets the event loop deal with the closing before the window object is destroyed.
        QTest::qWait(20);
    }

    // The Exec key of a desktop entry needs double quotes around a path with reserved characters,
    // and a backslash before certain characters inside them. A plain path stays as it is.
    void execQuoting_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exec");
        QTest::newRow("plain") << "/usr/bin/rallyline"
                               << "/usr/bin/rallyline";
        QTest::newRow("space") << "/home/a b/rallyline"
                               << "\"/home/a b/rallyline\"";
        // Without the C++ escapes, /tmp/$x"y becomes "/tmp/\$x\"y": quotes around the whole, and a
        // backslash before the dollar sign and the inner quote.
        QTest::newRow("dollar and quote") << "/tmp/$x\"y"
                                          << "\"/tmp/\\$x\\\"y\"";
    }
    void execQuoting() {
        QFETCH(QString, path);
        QFETCH(QString, exec);
        QCOMPARE(LoginItem::quoted(path), exec);
    }
};

// The tests open windows and load QML, so they need the GUI application object that this macro
// creates.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
