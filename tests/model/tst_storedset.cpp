/*
 * Checks how a set of strings is kept as one newline-separated preference text, and what the
 * standard defaults leave in the preferences. The slots that need storage build a Preferences on
 * the same ini path inside a temporary directory, and Qt Test runs init() before each slot, so the
 * values one slot wrote do not reach the next. Reading the raw string back, rather than a decoded
 * set, also pins the order of the entries.
 */
#include "model/preferencekeys.h"
#include "model/storedset.h"
#include "platform/preferences.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace rl;

class TestStoredSet : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QString file() const { return m_dir.filePath(QStringLiteral("prefs.ini")); }

private Q_SLOTS:
    // Before the first slot there is no file yet; remove() then just returns false, which is
    // ignored.
    void init() { QFile::remove(file()); }

    void encoding() {
        QCOMPARE(StoredSet::decode(QStringLiteral("b\n\na\n")), (QSet<QString>{"a", "b"}));
        // Entries are not trimmed: " a " and "a" stay two members.
        QCOMPARE(StoredSet::decode(QStringLiteral(" a \na")), (QSet<QString>{" a ", "a"}));
        // QSet has no defined order, so a fixed expected text needs encode() to sort.
        QCOMPARE(StoredSet::encode({QStringLiteral("b"), QStringLiteral("a")}),
                 QStringLiteral("a\nb"));
        QCOMPARE(StoredSet::encode({}), QString());
        QVERIFY(StoredSet::decode(QString()).isEmpty());
    }

    void pruneWritesOnlyWhatChanged() {
        Preferences prefs(file());
        prefs.set(Keys::mutedMatchIDs, QStringLiteral("wta-2\natp-1")); // unsorted as stored
        // Created after the set() above, so seeding the key is not counted.
        QSignalSpy spy(&prefs, &Preferences::changed);
        // Both stored entries are in the list, so nothing goes; "x" is not added. Rewriting anyway
        // would show as the sorted "atp-1\nwta-2".
        StoredSet::prune(prefs, Keys::mutedMatchIDs,
                         {QStringLiteral("atp-1"), QStringLiteral("wta-2"), QStringLiteral("x")});
        QCOMPARE(spy.size(), 0);
        QCOMPARE(prefs.string(Keys::mutedMatchIDs), QStringLiteral("wta-2\natp-1"));
        StoredSet::prune(prefs, Keys::mutedMatchIDs, {QStringLiteral("wta-2")});
        QCOMPARE(prefs.string(Keys::mutedMatchIDs), QStringLiteral("wta-2"));
        StoredSet::prune(prefs, Keys::collapsedTournaments, {}); // missing key: nothing to write
        // The one signal comes from the prune that dropped "atp-1".
        QCOMPARE(spy.size(), 1);
    }

    void muteToggles() {
        Preferences prefs(file());
        MutedMatches::toggle(prefs, QStringLiteral("atp-9"));
        MutedMatches::toggle(prefs, QStringLiteral("atp-1"));
        QCOMPARE(prefs.string(Keys::mutedMatchIDs), QStringLiteral("atp-1\natp-9"));
        MutedMatches::toggle(prefs, QStringLiteral("atp-9"));
        QCOMPARE(prefs.string(Keys::mutedMatchIDs), QStringLiteral("atp-1"));
    }

    void standardDefaults() {
        Preferences prefs(file());
        prefs.set(Keys::favoritePlayer, QStringLiteral("Somebody"));
        prefs.set(Keys::alertSound, false);
        registerStandardDefaults(prefs);
        // Unlike the sound setting, a stored favorite player is removed by the call.
        QVERIFY(!prefs.contains(Keys::favoritePlayer));
        QCOMPARE(prefs.boolean(Keys::alertSound), false); // the user's choice stays
        QCOMPARE(prefs.boolean(Keys::alertMatchStart), true);
        QCOMPARE(prefs.boolean(Keys::alertBreakOfServe), false);
        QCOMPARE(prefs.integer(Keys::alertQuietStart), 1320);
        QCOMPARE(prefs.integer(Keys::alertQuietEnd), 420);
        QCOMPARE(prefs.real(Keys::livePointsInterval), 90.0);
        QCOMPARE(prefs.boolean(Keys::globalShortcut), true);
        QCOMPARE(prefs.real(Keys::listMaxHeight), 440.0);
        QCOMPARE(prefs.string(Keys::listFilter), QString());
        QCOMPARE(AlertPrefs::defaults().size(), 9);
    }
};

QTEST_GUILESS_MAIN(TestStoredSet)
#include "tst_storedset.moc"
