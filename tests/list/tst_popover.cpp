// The whole popover (Popover.qml) over a real ListController, driven by publications of the
// store and by tab switches, the way the tray app shows it.
#include "feeds/endpoint.h"
#include "list/listcontroller.h"
#include "list/matchactions.h"
#include "model/preferencekeys.h"
#include "platform/preferences.h"
#include "platform/workspace.h"
#include "store/scorestore.h"
#include "support/matchbuilder.h"

#include <QDir>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace rl;
using namespace rl::test;

namespace {

struct NoWorkspace final : Workspace {
    void openFile(const QString&) override {}
    void beep() override {}
};

// What the popover asks of the tray controller.
class FakeTray : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isDemo READ isDemo CONSTANT)
    Q_PROPERTY(QString errorMessage READ errorMessage CONSTANT)

public:
    int refreshes = 0;
    bool isDemo() const { return false; }
    QString errorMessage() const { return QString(); }
    Q_INVOKABLE void refresh() { ++refreshes; }
    Q_INVOKABLE void showSettings() {}
    Q_INVOKABLE void quit() {}
};

// The popover window's host as the QML sees it.
class FakeHost : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool composited MEMBER composited NOTIFY compositedChanged)
    Q_PROPERTY(bool framed MEMBER framed NOTIFY framedChanged)
    Q_PROPERTY(bool steadyHeight MEMBER steadyHeight NOTIFY steadyHeightChanged)
    Q_PROPERTY(double listRoom MEMBER listRoom NOTIFY listRoomChanged)

public:
    bool composited = true;
    bool framed = false;
    bool steadyHeight = false;
    double listRoom = 0;

Q_SIGNALS:
    void compositedChanged();
    void framedChanged();
    void steadyHeightChanged();
    void listRoomChanged();
};

// Matches dated around the real clock: the list words "today" by the system's date.
Match match(const QString& id, MatchState state, const QString& tournament, qint64 startSecs,
            std::optional<CourtSurface> surface = CourtSurface{}) {
    Match m = liveMatch(state == MatchState::Finished ? QStringLiteral("6-4 6-4")
                                                      : QStringLiteral("6-4 2-1"));
    if (state == MatchState::Scheduled)
        m.sides = scoredSides(QString());
    else if (state == MatchState::Finished)
        m.sides = scoredSides(QStringLiteral("6-4 6-4"), true);
    m.id = id;
    m.state = state;
    m.tournament = tournament;
    m.surface = surface;
    m.startDate = QDateTime::currentDateTimeUtc().addSecs(startSecs);
    return m;
}

const QString basel = QStringLiteral("Swiss Indoors Basel");
const QString paris = QStringLiteral("Paris Masters");
constexpr qint64 day = 24 * 3600;

// The publications a row of a table can make, by name.
QList<Match> publication(const QString& name) {
    using S = MatchState;
    // Two matches scheduled for the same moment in two days: one day section.
    const qint64 later = 2 * day;
    if (name == u"mixed")
        return {match(QStringLiteral("a1"), S::Live, basel, -3600),
                match(QStringLiteral("f1"), S::Finished, basel, -2 * day),
                match(QStringLiteral("f2"), S::Finished, paris, -2 * day),
                match(QStringLiteral("s1"), S::Scheduled, paris, later),
                match(QStringLiteral("s2"), S::Scheduled, paris, later)};
    if (name == u"twoLive")
        return {match(QStringLiteral("a1"), S::Live, basel, -3600),
                match(QStringLiteral("a2"), S::Live, basel, -3600)};
    if (name == u"oneLiveOneOver")
        return {match(QStringLiteral("a1"), S::Live, basel, -3600),
                match(QStringLiteral("a2"), S::Finished, basel, -2 * day)};
    if (name == u"twoScheduled")
        return {match(QStringLiteral("s1"), S::Scheduled, paris, later),
                match(QStringLiteral("s2"), S::Scheduled, paris, later)};
    if (name == u"oneStarted") {
        Match started = match(QStringLiteral("s1"), S::Live, paris, later);
        return {started, match(QStringLiteral("s2"), S::Scheduled, paris, later)};
    }
    return {};
}

QString dayID(qint64 fromNow) {
    const QDate date = QDateTime::currentDateTime().addSecs(fromNow).date();
    return QStringLiteral("day:") +
           date.startOfDay(QTimeZone::systemTimeZone()).toString(Qt::ISODate);
}

QString sorted(const QString& headers) {
    QStringList list = headers.split(u';', Qt::SkipEmptyParts);
    list.sort();
    return list.join(u';');
}

// Every item under `item` whose object name starts with `prefix`, in tree order.
void collect(QQuickItem* item, const QString& prefix, QList<QQuickItem*>& found) {
    for (QQuickItem* child : item->childItems()) {
        if (child->objectName().startsWith(prefix))
            found << child;
        collect(child, prefix, found);
    }
}
QQuickItem* named(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    collect(item, name, found);
    for (QQuickItem* candidate : found)
        if (candidate->objectName() == name)
            return candidate;
    return nullptr;
}

// The popover over a store that publishes what the test gives it.
struct Rig {
    QTemporaryDir dir;
    Preferences prefs{dir.filePath(QStringLiteral("p.ini"))};
    std::unique_ptr<ScoreStore> store;
    NoWorkspace workspace;
    std::unique_ptr<MatchActions> actions;
    std::unique_ptr<ListController> list;
    FakeTray tray;
    FakeHost host;
    std::unique_ptr<QQuickView> view;

    explicit Rig(bool withHost = false, QString espnBase = QString()) {
        registerStandardDefaults(prefs);
        StoreServices services{prefs};
        if (!espnBase.isEmpty())
            services.espnDirect = [espnBase] { return Endpoint{espnBase, {}}; };
        store = std::make_unique<ScoreStore>(services);
        actions = std::make_unique<MatchActions>(*store, prefs, workspace);
        list = std::make_unique<ListController>(*store, prefs, *actions);
        view = std::make_unique<QQuickView>();
        view->engine()->addImportPath(QStringLiteral("qrc:/"));
        QQmlContext* context = view->engine()->rootContext();
        context->setContextProperty(QStringLiteral("tray"), &tray);
        context->setContextProperty(QStringLiteral("list"), list.get());
        if (withHost)
            context->setContextProperty(QStringLiteral("popoverHost"), &host);
        view->setResizeMode(QQuickView::SizeViewToRootObject);
        view->setSource(QUrl(QStringLiteral("qrc:/Rallyline/Popover.qml")));
        QVERIFY2(view->status() == QQuickView::Ready,
                 qPrintable(view->errors().value(0).toString()));
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    ~Rig() {
        view.reset();
        QTest::qWait(20); // the scene graph frees its textures through deferred deletes
    }

    QQuickItem* root() const { return view->rootObject(); }
    QQuickItem* listView() const { return named(root(), QStringLiteral("matchList")); }

    // "id=count,open|closed[,live]" for every header on screen, sorted.
    QString headers() const {
        QList<QQuickItem*> found;
        collect(listView(), QStringLiteral("section:"), found);
        QStringList out;
        for (QQuickItem* header : found) {
            if (!header->isVisible())
                continue;
            const QString id = header->objectName().mid(8);
            QQuickItem* count = named(header, QStringLiteral("sectionCount"));
            QQuickItem* chevron = named(header, QStringLiteral("chevron"));
            QQuickItem* dot = named(header, QStringLiteral("sectionLive"));
            QString line = id + u'=' + (count ? count->property("text").toString() : QString()) +
                           (chevron && chevron->rotation() == 0 ? QStringLiteral(",closed")
                                                                : QStringLiteral(",open"));
            if (dot && dot->isVisible())
                line += QStringLiteral(",live");
            out << line;
        }
        out.sort();
        out.removeDuplicates(); // the pinned copy of the current header says the same
        return out.join(u';');
    }

    void step(const QString& step) {
        const QString verb = step.section(u':', 0, 0);
        const QString argument = step.section(u':', 1);
        if (verb == u"publish")
            store->publishDemoStep(publication(argument));
        else if (verb == u"tab")
            list->setTab(argument.toInt());
        else if (verb == u"toggle")
            list->toggleSection(argument);
    }
};

} // namespace

class TestPopover : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Each header shows its own section's count, live dot and chevron after every publication
    // and tab switch, also where the list keeps the header of a section id the next tab shares.
    void sectionHeadersFollow_data() {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("expected");
        const QString b = QStringLiteral("atp|") + basel;
        const QString p = QStringLiteral("atp|") + paris;
        const QString days = dayID(2 * day);
        QTest::newRow("live, upcoming, past and back")
            << QStringList{"publish:mixed", "tab:1", "tab:2", "tab:0"}
            << QStringList{b + "=1 live,open,live", days + "=2 matches,open",
                           b + "=1 match,closed;" + p + "=1 match,closed", b + "=1 live,open,live"};
        QTest::newRow("folded on Live, then Past")
            << QStringList{"publish:mixed", "toggle:" + b, "tab:2", "toggle:" + b, "tab:0"}
            << QStringList{b + "=1 live,open,live", b + "=1 live,closed,live",
                           b + "=1 match,closed;" + p + "=1 match,closed",
                           b + "=1 match,open;" + p + "=1 match,closed", b + "=1 live,closed,live"};
        QTest::newRow("live count follows publications")
            << QStringList{"publish:twoLive", "publish:oneLiveOneOver", "tab:2", "tab:0",
                           "publish:twoLive"}
            << QStringList{b + "=2 live,open,live", b + "=1 live,open,live", b + "=1 match,closed",
                           b + "=1 live,open,live", b + "=2 live,open,live"};
        QTest::newRow("a day loses a match that started")
            << QStringList{"tab:1", "publish:twoScheduled", "publish:oneStarted", "tab:0"}
            << QStringList{QString(), days + "=2 matches,open", days + "=1 match,open",
                           p + "=1 live,open,live"};
    }
    void sectionHeadersFollow() {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        Rig rig;
        for (qsizetype i = 0; i < steps.size(); ++i) {
            rig.step(steps[i]);
            QTRY_COMPARE_WITH_TIMEOUT(rig.headers(), sorted(expected[i]), 2000);
        }
    }

    // Every empty tab, and the first list before it arrives, says so centred in the column.
    void emptyStatesAreCentred_data() {
        QTest::addColumn<bool>("published");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::newRow("loading") << false << 0 << "Loading matches…";
        QTest::newRow("no live match") << true << 0 << "No live matches";
        QTest::newRow("nothing scheduled") << true << 1 << "Nothing scheduled";
        QTest::newRow("no results") << true << 2 << "No results yet";
    }
    void emptyStatesAreCentred() {
        QFETCH(bool, published);
        QFETCH(int, tab);
        QFETCH(QString, title);
        Rig rig;
        if (published)
            rig.store->publishDemoStep({});
        rig.list->setTab(tab);
        QQuickItem* text = named(rig.root(), QStringLiteral("emptyTitle"));
        QVERIFY(text);
        QTRY_COMPARE(text->property("text").toString(), title);
        QTRY_VERIFY(text->isVisible());
        QQuickItem* listView = rig.listView();
        const QRectF box = text->mapRectToItem(listView, text->boundingRect());
        QVERIFY2(box.left() >= 0, "the title starts inside the column");
        QCOMPARE(qRound(box.center().x()), qRound(listView->width() / 2));
        QCOMPARE(text->property("font").value<QFont>().pixelSize(), 12); // callout
        QQuickItem* detail = named(rig.root(), QStringLiteral("emptyDetail"));
        QCOMPARE(detail->isVisible(), published);
        if (published) {
            const QRectF lines = detail->mapRectToItem(listView, detail->boundingRect());
            QVERIFY(lines.left() >= 0 && lines.right() <= listView->width());
            QCOMPARE(qRound(lines.center().x()), qRound(listView->width() / 2));
        }
    }

    // A first fetch that fails says so where the list would be, with what failed, and offers
    // to try again; it never stays on "Loading matches…".
    void firstFetchFailure() {
        QTcpServer closed; // a port nothing answers on once closed
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        const QString base = QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
        closed.close();
        Rig rig(false, base);
        QQuickItem* title = named(rig.root(), QStringLiteral("emptyTitle"));
        QCOMPARE(title->property("text").toString(), QStringLiteral("Loading matches…"));
        rig.store->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(title->property("text").toString(),
                                  QStringLiteral("Couldn’t load matches"), 5000);
        QQuickItem* detail = named(rig.root(), QStringLiteral("emptyDetail"));
        QVERIFY(detail->isVisible());
        QCOMPARE(detail->property("text").toString(), rig.store->errorMessage().value_or("?"));
        QQuickItem* refresh = named(rig.root(), QStringLiteral("emptyRefresh"));
        QVERIFY(refresh && refresh->isVisible());
        QMetaObject::invokeMethod(refresh, "clicked");
        QCOMPARE(rig.tray.refreshes, 1);
    }

    // The next-up block heads the Live column and scrolls with it; the empty state follows it.
    void nextUpScrollsWithTheList() {
        Rig rig;
        Match followed = match(QStringLiteral("s1"), MatchState::Scheduled, paris, 2 * day);
        rig.prefs.set(Keys::followedPlayers, followed.sides.first().name);
        QList<Match> matches{followed};
        for (int i = 0; i < 12; ++i)
            matches << match(QStringLiteral("l%1").arg(i), MatchState::Live,
                             QStringLiteral("Open %1").arg(i), -3600);
        rig.store->publishDemoStep(matches);
        QQuickItem* listView = rig.listView();
        QQuickItem* block = named(rig.root(), QStringLiteral("nextUp"));
        QVERIFY(block);
        QTRY_VERIFY(block->isVisible());
        QVERIFY(listView->property("contentHeight").toDouble() > listView->height());
        const qreal before = block->mapToItem(rig.root(), QPointF()).y();
        listView->setProperty("contentY", listView->property("contentY").toReal() + 120);
        QTRY_COMPARE(block->mapToItem(rig.root(), QPointF()).y(), before - 120);

        // Nothing live: the block, and the empty state under it.
        rig.store->publishDemoStep({followed});
        QQuickItem* empty = named(rig.root(), QStringLiteral("emptyTitle"));
        QTRY_VERIFY(empty->isVisible());
        QVERIFY(block->isVisible());
        QVERIFY(empty->mapToItem(block, QPointF()).y() > block->height());
        QCOMPARE(named(rig.root(), QStringLiteral("emptyDetail"))->property("text").toString(),
                 QStringLiteral("Followed players' next matches show above."));
    }

    // Escape closes the open menu only; a popover hidden with a menu open comes back without.
    void menusCloseOnTheirOwn() {
        Rig rig;
        rig.store->publishDemoStep(publication(QStringLiteral("mixed")));
        QQuickItem* row = nullptr;
        QTRY_VERIFY((row = named(rig.listView(), QStringLiteral("row:a1"))));
        rig.view->requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(rig.view.get()));
        QQuickItem* root = rig.root();
        QVERIFY(!root->property("menuOpen").toBool());
        const QPoint centre =
            row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        QTest::mouseClick(rig.view.get(), Qt::RightButton, {}, centre);
        QTRY_VERIFY(root->property("menuOpen").toBool());
        // Separators are drawn as lines; the whole menu fits in the popover.
        QList<QQuickItem*> separators;
        for (QQuickItem* item : rig.view->contentItem()->findChildren<QQuickItem*>()) {
            if (!item->isVisible())
                continue;
            if (item->objectName() == u"menuSeparator")
                separators << item;
            if (item->objectName() == u"menuItem" || item->objectName() == u"menuSeparator")
                QVERIFY(item->mapRectToScene(item->boundingRect()).bottom() <= rig.view->height());
        }
        QVERIFY(!separators.isEmpty());
        for (QQuickItem* separator : separators) {
            bool line = false;
            for (QQuickItem* child : separator->childItems())
                line = line || (child->isVisible() && child->height() == 1 &&
                                child->width() > separator->width() / 2);
            QVERIFY(line);
        }

        QTest::keyClick(rig.view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!root->property("menuOpen").toBool());
        QVERIFY(rig.view->isVisible());

        QTest::mouseClick(rig.view.get(), Qt::RightButton, {}, centre);
        QTRY_VERIFY(root->property("menuOpen").toBool());
        rig.view->hide();
        QTRY_VERIFY(!root->property("menuOpen").toBool());
        rig.view->show();
        QVERIFY(QTest::qWaitForWindowExposed(rig.view.get()));
        QVERIFY(!root->property("menuOpen").toBool());

        QTest::mouseClick(rig.view.get(), Qt::RightButton, {}, centre);
        QTRY_VERIFY(root->property("menuOpen").toBool());
        QMetaObject::invokeMethod(root, "closeMenus");
        QTRY_VERIFY(!root->property("menuOpen").toBool());
    }

    // Scores roll in a shown popover, not in a hidden one: an animation running there would
    // make the render loop draw the app's other windows (the settings) all along.
    // Launched from a desktop file the app's working directory is anywhere: every picture the
    // views use comes from the app's own resources, never from a path relative to it.
    void picturesLoadFromAnyWorkingDirectory() {
        static QStringList warnings;
        warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext& context, const QString& text) {
                const QString category = QString::fromUtf8(context.category);
                if (type != QtDebugMsg && type != QtInfoMsg &&
                    (category.startsWith(u"qt.svg") || category.startsWith(u"qt.qml") ||
                     category.startsWith(u"qt.quick") || category == u"qml" ||
                     text.contains(QStringLiteral(".qml:")) || text.contains(u".svg")))
                    warnings << category + QStringLiteral(": ") + text;
            });
        QTemporaryDir elsewhere;
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        {
            Rig rig;
            rig.store->publishDemoStep(publication(QStringLiteral("mixed")));
            rig.list->setSearch(QStringLiteral("a"));
            for (int tab : {0, 1, 2}) {
                rig.list->setTab(tab);
                QTest::qWait(50);
            }
            rig.list->setSearch(QString());
            QTest::qWait(50);
        }
        QDir::setCurrent(before);
        qInstallMessageHandler(previous);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    }

    void hiddenPopoverStaysStill() {
        Rig rig;
        QList<Match> matches{match(QStringLiteral("a1"), MatchState::Live, basel, -3600)};
        rig.store->publishDemoStep(matches);
        QTRY_VERIFY(named(rig.listView(), QStringLiteral("row:a1")));
        const auto rolling = [&rig] {
            QList<QQuickItem*> cells;
            collect(rig.listView(), QStringLiteral("rollingCurrent"), cells);
            return std::ranges::any_of(cells, [](QQuickItem* cell) { return cell->y() != 0; });
        };
        const auto score = [&](const QString& games) {
            matches[0].sides = scoredSides(games);
            rig.store->publishDemoStep(matches);
        };
        score(QStringLiteral("6-4 3-1"));
        QVERIFY(rolling());
        QTRY_VERIFY(!rolling());

        rig.view->hide();
        score(QStringLiteral("6-4 4-1"));
        QVERIFY(!rolling());
        QList<QQuickItem*> cells;
        collect(rig.listView(), QStringLiteral("rollingCurrent"), cells);
        QVERIFY(std::ranges::any_of(
            cells, [](QQuickItem* cell) { return cell->property("text").toString() == u"4"; }));
    }

    // A section's stripe: its court colour, or the secondary colour at 30% without a surface;
    // opaque, beside the header as beside the rows; the header's band inside the frame.
    void stripes_data() {
        QTest::addColumn<std::optional<CourtSurface>>("surface");
        QTest::addColumn<QColor>("colour"); // invalid: the secondary colour at 30%
        QTest::newRow("hard") << std::optional(CourtSurface{})
                              << QColor::fromRgbF(0.25f, 0.5f, 0.85f);
        QTest::newRow("clay") << std::optional(CourtSurface{CourtSurface::Kind::Clay, false})
                              << QColor::fromRgbF(0.8f, 0.42f, 0.24f);
        QTest::newRow("no surface") << std::optional<CourtSurface>() << QColor();
    }
    void stripes() {
        QFETCH(std::optional<CourtSurface>, surface);
        QFETCH(QColor, colour);
        Rig rig;
        rig.store->publishDemoStep(
            {match(QStringLiteral("a1"), MatchState::Live, basel, -3600, surface)});
        QQuickItem* header = nullptr;
        QTRY_VERIFY((header = named(rig.listView(), QStringLiteral("section:atp|") + basel)));
        QQuickItem* row = named(rig.listView(), QStringLiteral("row:a1"));
        QVERIFY(row);
        QColor expected = colour;
        if (!expected.isValid()) {
            const QColor text = QGuiApplication::palette().color(QPalette::WindowText);
            expected = text;
            expected.setAlphaF(0.6f * 0.3f);
        }
        const auto stripeOf = [](QQuickItem* item) -> QQuickItem* {
            for (QQuickItem* child : item->childItems())
                if (child->width() == 3 && child->isVisible())
                    return child;
            return nullptr;
        };
        for (QQuickItem* stripe : {stripeOf(header), stripeOf(row)}) {
            QVERIFY(stripe);
            const QColor shown = stripe->property("color").value<QColor>();
            QCOMPARE(shown.name(QColor::HexArgb), expected.name(QColor::HexArgb));
            QCOMPARE(stripe->opacity(), 1.0);
            QVERIFY(stripe->height() > 0);
        }
        const QRectF band = header->mapRectToItem(rig.root(), header->boundingRect());
        const qreal frame =
            rig.root()->property("border").value<QObject*>()->property("width").toReal();
        QCOMPARE(frame, 1.0);
        QVERIFY2(band.left() >= frame && band.right() <= rig.root()->width() - frame,
                 "the header's band leaves the frame alone");
    }

    // The popover's height follows each tab, unless the window manager would centre it again on
    // every resize: then one height for every tab, the tallest the list may take. On a screen
    // too short for that, the list takes the room the host leaves it.
    void heightPerTab_data() {
        QTest::addColumn<bool>("steady");
        QTest::addColumn<double>("room"); // 0: the screen has room enough
        QTest::newRow("follows the tab") << false << 0.0;
        QTest::newRow("steady") << true << 0.0;
        QTest::newRow("short screen") << false << 100.0;
        QTest::newRow("short screen, steady") << true << 100.0;
    }
    void heightPerTab() {
        QFETCH(bool, steady);
        QFETCH(double, room);
        Rig rig(true);
        rig.host.steadyHeight = steady;
        Q_EMIT rig.host.steadyHeightChanged();
        rig.host.listRoom = room;
        Q_EMIT rig.host.listRoomChanged();
        rig.step(QStringLiteral("publish:mixed"));
        // The height once layout has settled (slow under the sanitizers).
        const auto settled = [&rig] {
            int last = -1;
            for (int i = 0; i < 60; ++i) {
                QTest::qWait(50);
                if (rig.view->height() == last)
                    return last;
                last = rig.view->height();
            }
            return last;
        };
        QTRY_VERIFY(!rig.list->isEmpty());
        QList<int> heights;
        qreal tallestList = 0;
        for (int tab : {0, 1, 2, 0}) {
            rig.list->setTab(tab);
            heights << settled();
            tallestList = std::max(tallestList, rig.listView()->height());
        }
        const auto [low, high] = std::minmax_element(heights.begin(), heights.end());
        if (room > 0) {
            QCOMPARE(tallestList, room);
        } else {
            QVERIFY2((*low == *high) == steady,
                     qPrintable(QStringLiteral("heights %1 to %2").arg(*low).arg(*high)));
        }
        if (steady)
            QCOMPARE(*low, *high);
        if (steady && room == 0)
            QVERIFY(rig.listView()->height() >= rig.list->maxListHeight() - 1);
    }

    // Without a compositor, or as an ordinary window, the popover is square and opaque to its
    // edge; the tests and snapshots without a host get the rounded popover.
    void cornersFollowTheHost_data() {
        QTest::addColumn<bool>("hosted");
        QTest::addColumn<bool>("composited");
        QTest::addColumn<bool>("framed");
        QTest::addColumn<qreal>("radius");
        QTest::addColumn<qreal>("frame");
        QTest::newRow("no host") << false << true << false << 8.0 << 1.0;
        QTest::newRow("composited") << true << true << false << 8.0 << 1.0;
        QTest::newRow("no compositor") << true << false << false << 0.0 << 1.0;
        QTest::newRow("framed") << true << true << true << 0.0 << 0.0;
    }
    void cornersFollowTheHost() {
        QFETCH(bool, hosted);
        QFETCH(bool, composited);
        QFETCH(bool, framed);
        QFETCH(qreal, radius);
        QFETCH(qreal, frame);
        Rig rig(hosted);
        rig.host.composited = !composited; // then changed, as a compositor starts or stops
        Q_EMIT rig.host.compositedChanged();
        rig.host.composited = composited;
        rig.host.framed = framed;
        Q_EMIT rig.host.compositedChanged();
        Q_EMIT rig.host.framedChanged();
        QQuickItem* root = rig.root();
        QCOMPARE(root->property("radius").toReal(), radius);
        const QObject* border = root->property("border").value<QObject*>();
        QCOMPARE(border->property("width").toReal(), frame);
        QCOMPARE(border->property("color").value<QColor>().alpha(), 255);
        QCOMPARE(root->property("color").value<QColor>().alpha(), 255);
    }
};

QTEST_MAIN(TestPopover)
#include "tst_popover.moc"
