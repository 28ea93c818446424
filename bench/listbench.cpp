// The popover list on a Grand-Slam-sized store (both tours' generated scoreboards, about 1,200
// matches): the CPU time of one store publication with the list's controller attached on each
// tab, against the same publication into a store without a list (the baseline, same run); the
// model signals such a publication causes; and the frame times of scrolling the popover's list
// on the software renderer.
#include "feeds/espndocument.h"
#include "feeds/espnservice.h"
#include "list/listcontroller.h"
#include "list/matchactions.h"
#include "menubar/popoverwindow.h"
#include "menubar/statusitemcontroller.h"
#include "model/preferencekeys.h"
#include "platform/preferences.h"
#include "platform/workspace.h"
#include "scoreboardgenerator.h"
#include "store/scorestore.h"

#include <QApplication>
#include <QDBusConnection>
#include <QEventLoop>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QSGRendererInterface>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <tuple>
#include <vector>

namespace {

QTextStream out(stdout);

qint64 nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}
qint64 cpuNow() {
    return nanoseconds(CLOCK_PROCESS_CPUTIME_ID);
}
qint64 wallNow() {
    return nanoseconds(CLOCK_MONOTONIC);
}

QString cpuModel() {
    QFile info(QStringLiteral("/proc/cpuinfo"));
    if (info.open(QIODevice::ReadOnly))
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1).trimmed());
    return QStringLiteral("unknown CPU");
}

struct Figures {
    double median = 0;
    double p95 = 0;
    double max = 0;
};

// Nanoseconds in, milliseconds out.
Figures figures(QList<qint64> values) {
    if (values.isEmpty())
        return {};
    std::sort(values.begin(), values.end());
    const auto at = [&](double q) {
        const qsizetype i = qsizetype(std::ceil(q * double(values.size()))) - 1;
        return double(values[std::clamp<qsizetype>(i, 0, values.size() - 1)]) / 1e6;
    };
    return {at(0.5), at(0.95), double(values.last()) / 1e6};
}

QString ms(double value) {
    return QString::number(value, 'f', value < 10 ? 2 : 1);
}

class NoWorkspace final : public rl::Workspace {
public:
    void openFile(const QString&) override {}
    void beep() override {}
};

// Both tours' generated documents decoded and mapped as the feed does, moved by whole days so
// that they sit around today (the store's windows and the day sections follow the real clock).
QList<rl::Match> grandSlamMatches() {
    QList<rl::Match> all;
    const int shift = int(QDate(2026, 8, 24).daysTo(QDate::currentDate()));
    for (const auto& [name, tour, seed] :
         {std::tuple{"ATP", rl::Tour::Atp, 1u}, std::tuple{"WTA", rl::Tour::Wta, 2u}}) {
        const auto scoreboard =
            rl::EspnScoreboard::decode(rl::bench::generateScoreboard(name, 600, seed));
        if (!scoreboard)
            return {};
        QList<rl::Match> matches = rl::EspnService::matches(scoreboard.value(), tour);
        // The generator numbers both documents' competitions alike, and a draw's slug, not the
        // document, names a match's tour: the WTA document's ids would all repeat the ATP one's.
        // Real feeds repeat only a combined event's matches, so the second gets ids of its own.
        if (tour == rl::Tour::Wta)
            for (rl::Match& match : matches) {
                const qsizetype dash = match.id.lastIndexOf(u'-');
                match.id = match.id.left(dash + 1) +
                           QString::number(match.id.mid(dash + 1).toLongLong() + 100000);
            }
        all << matches;
    }
    for (rl::Match& match : all)
        if (match.startDate)
            match.startDate = match.startDate->addDays(shift);
    // As the service merges the two tours' lists.
    return rl::EspnService::withoutRepeats(std::move(all));
}

// The same list with the given live matches a game and a point further on: the first side
// wins a game in the last set and the game score appears.
QList<rl::Match> advanced(QList<rl::Match> matches, const QStringList& ids) {
    for (rl::Match& match : matches) {
        if (!ids.contains(match.id) || match.sides.isEmpty())
            continue;
        QList<rl::SetScore>& sets = match.sides.first().sets;
        if (sets.isEmpty())
            sets << rl::SetScore{};
        ++sets.last().games;
        match.gamePoints = rl::GamePoints{{QStringLiteral("30"), QStringLiteral("15")}, 0};
    }
    return matches;
}

// Past sections open collapsed, each a single placeholder row: every one toggled open.
void expandSections(rl::ListController& list) {
    QStringList collapsed;
    for (const auto& row : list.model().rows())
        if (row.key.startsWith(u"section:"))
            collapsed << row.section;
    for (const QString& section : collapsed)
        list.toggleSection(section);
}

// The first three match rows of the list: the live ones a view shows at the top of the Live tab.
QStringList topMatches(rl::ListController& list) {
    QStringList keys;
    for (const auto& row : list.model().rows())
        if (keys.size() < 3 && !row.key.startsWith(u"section:"))
            keys << row.key;
    return keys;
}

struct SignalCounts {
    int dataChanged = 0;
    int rowsInserted = 0;
    int rowsRemoved = 0;
    int rowsMoved = 0;
    int modelReset = 0;
    int layoutChanged = 0;
    int recomputes = 0; // the controller's `changed`, emitted once per recompute
};

// One store without network, with or without a list controller on one tab.
struct Rig {
    QString name;
    std::unique_ptr<rl::ScoreStore> store;
    std::unique_ptr<rl::MatchActions> actions;
    std::unique_ptr<rl::ListController> list;
    SignalCounts counts;
    SignalCounts least{1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30, 1 << 30};
    SignalCounts most;
    QList<qint64> cpu;
    QList<qint64> wall;

    Rig(QString title, rl::Preferences& prefs, rl::Workspace& workspace,
        const QList<rl::Match>& matches, int tab, bool expandAll)
        : name(std::move(title)) {
        // No keys, no notifier and no start(): nothing reaches the network.
        store = std::make_unique<rl::ScoreStore>(rl::StoreServices{prefs});
        store->publishDemoStep(matches);
        if (tab < 0)
            return;
        actions = std::make_unique<rl::MatchActions>(*store, prefs, workspace);
        list = std::make_unique<rl::ListController>(*store, prefs, *actions);
        list->setTab(tab);
        if (expandAll)
            expandSections(*list);
        rl::MatchListModel* model = &list->model();
        QObject::connect(model, &QAbstractItemModel::dataChanged, [this] { ++counts.dataChanged; });
        QObject::connect(model, &QAbstractItemModel::rowsInserted,
                         [this] { ++counts.rowsInserted; });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, [this] { ++counts.rowsRemoved; });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, [this] { ++counts.rowsMoved; });
        QObject::connect(model, &QAbstractItemModel::modelReset, [this] { ++counts.modelReset; });
        QObject::connect(model, &QAbstractItemModel::layoutChanged,
                         [this] { ++counts.layoutChanged; });
        QObject::connect(list.get(), &rl::ListController::changed, [this] { ++counts.recomputes; });
    }

    int rows() const { return list ? list->model().rowCount() : 0; }

    void publish(const QList<rl::Match>& matches) {
        counts = {};
        const qint64 wall0 = wallNow();
        const qint64 cpu0 = cpuNow();
        store->publishDemoStep(matches);
        cpu << cpuNow() - cpu0;
        wall << wallNow() - wall0;
        const auto keep = [](SignalCounts& into, const SignalCounts& c, auto pick) {
            into.dataChanged = pick(into.dataChanged, c.dataChanged);
            into.rowsInserted = pick(into.rowsInserted, c.rowsInserted);
            into.rowsRemoved = pick(into.rowsRemoved, c.rowsRemoved);
            into.rowsMoved = pick(into.rowsMoved, c.rowsMoved);
            into.modelReset = pick(into.modelReset, c.modelReset);
            into.layoutChanged = pick(into.layoutChanged, c.layoutChanged);
            into.recomputes = pick(into.recomputes, c.recomputes);
        };
        keep(least, counts, [](int a, int b) { return std::min(a, b); });
        keep(most, counts, [](int a, int b) { return std::max(a, b); });
    }
};

QString range(int least, int most) {
    return least == most ? QString::number(least) : QStringLiteral("%1-%2").arg(least).arg(most);
}

void publications(rl::Preferences& prefs, const QList<rl::Match>& matches, int runs) {
    NoWorkspace workspace;
    std::vector<std::unique_ptr<Rig>> rigs;
    rigs.push_back(std::make_unique<Rig>(QStringLiteral("no list (baseline)"), prefs, workspace,
                                         matches, -1, false));
    rigs.push_back(
        std::make_unique<Rig>(QStringLiteral("Live tab"), prefs, workspace, matches, 0, false));
    rigs.push_back(
        std::make_unique<Rig>(QStringLiteral("Upcoming tab"), prefs, workspace, matches, 1, false));
    rigs.push_back(std::make_unique<Rig>(QStringLiteral("Past tab, sections as they open"), prefs,
                                         workspace, matches, 2, false));
    rigs.push_back(std::make_unique<Rig>(QStringLiteral("Past tab, every section expanded"), prefs,
                                         workspace, matches, 2, true));

    const QList<rl::Match> variants[] = {advanced(matches, topMatches(*rigs[1]->list)), matches};

    // Rigs take turns within each run, each starting the turn in a different place, so that a
    // noisy moment falls on the baseline and the lists alike.
    QList<qint64> idleRecompute;
    for (int run = 0; run < runs; ++run) {
        for (size_t i = 0; i < rigs.size(); ++i)
            rigs[(i + size_t(run)) % rigs.size()]->publish(variants[run % 2]);
        // A recompute with nothing new: what the second recompute of a publication costs.
        const qint64 cpu0 = cpuNow();
        Q_EMIT rigs[1]->store->lastUpdatedChanged();
        idleRecompute << cpuNow() - cpu0;
    }

    out << "\n" << runs << " publications per row, 3 live matches changed in each\n\n";
    out << "| publication of " << matches.size()
        << " matches | rows | CPU median | CPU p95 | wall median | recomputes | dataChanged | "
           "inserted/removed/moved | reset/layout |\n|---|---|---|---|---|---|---|---|---|\n";
    const Figures baseline = figures(rigs[0]->cpu);
    for (const auto& rig : rigs) {
        const Figures cpu = figures(rig->cpu);
        const Figures wall = figures(rig->wall);
        out << "| " << rig->name << " | " << rig->rows() << " | " << ms(cpu.median) << " ms";
        if (rig != rigs.front())
            out << " (+" << ms(cpu.median - baseline.median) << ")";
        out << " | " << ms(cpu.p95) << " ms | " << ms(wall.median) << " ms | ";
        if (!rig->list) {
            out << "- | - | - | - |\n";
            continue;
        }
        const SignalCounts& l = rig->least;
        const SignalCounts& m = rig->most;
        out << range(l.recomputes, m.recomputes) << " | " << range(l.dataChanged, m.dataChanged)
            << " | " << range(l.rowsInserted, m.rowsInserted) << "/"
            << range(l.rowsRemoved, m.rowsRemoved) << "/" << range(l.rowsMoved, m.rowsMoved)
            << " | " << range(l.modelReset, m.modelReset) << "/"
            << range(l.layoutChanged, m.layoutChanged) << " |\n";
    }
    const Figures idle = figures(idleRecompute);
    out << "| Live tab: one recompute with nothing new (lastUpdatedChanged alone) | "
        << rigs[1]->rows() << " | " << ms(idle.median) << " ms | " << ms(idle.p95)
        << " ms | | | | | |\n";
    out.flush();
}

// Runs `loop` until something quits it; false when the timeout came first.
bool runUntil(QEventLoop& loop, int timeoutMs) {
    bool timedOut = false;
    QTimer::singleShot(timeoutMs, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    loop.exec();
    return !timedOut;
}

bool waitForFrame(QQuickWindow* window, int timeoutMs = 2000) {
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    return runUntil(loop, timeoutMs);
}

// Notes when the window's update request arrives: the render loop starts a frame on it (polish,
// sync, render, flush), so the wait before it is idle time, not frame time.
class FrameStart : public QObject {
public:
    qint64 at = 0;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::UpdateRequest && !at)
            at = wallNow();
        return QObject::eventFilter(watched, event);
    }
};

struct ScrollResult {
    int frames = 0;
    double distance = 0;
    QList<qint64> work;     // the step's own time plus polish, sync, render and flush
    QList<qint64> render;   // beforeRendering to afterRendering
    QList<qint64> cpu;      // process CPU from the step to the frame on screen
    QList<qint64> interval; // frameSwapped to frameSwapped
};

// Scrolls `listView` by `step` px per frame, each step as soon as the previous frame is on
// screen, until the end of the list.
ScrollResult scroll(QQuickWindow* window, QQuickItem* listView, double step, int maxFrames) {
    ScrollResult result;
    FrameStart start;
    window->installEventFilter(&start);
    qint64 stepCpu = 0;
    qint64 stepTime = 0;
    qint64 renderStart = 0;
    qint64 renderTime = 0;
    qint64 lastSwap = 0;
    bool pending = false;
    QEventLoop loop;
    const double origin = listView->property("contentY").toDouble();

    const auto next = [&] {
        if (listView->property("atYEnd").toBool() || result.frames >= maxFrames) {
            loop.quit();
            return;
        }
        start.at = 0;
        renderTime = 0;
        stepCpu = cpuNow();
        const qint64 wall0 = wallNow();
        // Delegates that come into view are created here, synchronously.
        listView->setProperty("contentY", listView->property("contentY").toDouble() + step);
        stepTime = wallNow() - wall0;
        pending = true;
    };
    QObject::connect(
        window, &QQuickWindow::beforeRendering, &loop, [&] { renderStart = wallNow(); },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::afterRendering, &loop, [&] { renderTime = wallNow() - renderStart; },
        Qt::DirectConnection);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, &loop,
        [&] {
            const qint64 now = wallNow();
            if (pending) {
                pending = false;
                ++result.frames;
                result.cpu << cpuNow() - stepCpu;
                result.work << stepTime + (start.at ? now - start.at : 0);
                result.render << renderTime;
                if (lastSwap)
                    result.interval << now - lastSwap;
                lastSwap = now;
                // The next step from the event loop, not from inside the render loop's frame.
                QMetaObject::invokeMethod(&loop, next, Qt::QueuedConnection);
            }
        },
        Qt::DirectConnection);
    QMetaObject::invokeMethod(&loop, next, Qt::QueuedConnection);
    runUntil(loop, 120000);
    result.distance = listView->property("contentY").toDouble() - origin;
    window->removeEventFilter(&start);
    return result;
}

void printFrames(const QString& what, const ScrollResult& r) {
    const Figures work = figures(r.work);
    const Figures render = figures(r.render);
    const Figures cpu = figures(r.cpu);
    const Figures interval = figures(r.interval);
    const qsizetype over = std::ranges::count_if(r.work, [](qint64 v) { return v > 16'700'000; });
    out << "| " << what << " | " << r.frames << " (" << int(r.distance) << " px) | "
        << ms(work.median) << " / " << ms(work.p95) << " / " << ms(work.max) << " ms | "
        << ms(cpu.median) << " / " << ms(cpu.p95) << " / " << ms(cpu.max) << " ms | "
        << ms(render.median) << " / " << ms(render.p95) << " ms | " << ms(interval.median) << " / "
        << ms(interval.p95) << " ms | " << over << " |\n";
    out.flush();
}

int frames(rl::Preferences& prefs, const QList<rl::Match>& matches, int runs) {
    rl::ScoreStore store{rl::StoreServices{prefs}};
    store.publishDemoStep(matches);
    // No bus: nothing of this controller reaches the desktop.
    rl::StatusItemController tray(store, prefs,
                                  {QDBusConnection(QString()), QDBusConnection(QString())});
    rl::ListController& list = tray.list();

    out << "\nPopover on the software renderer, platform " << QGuiApplication::platformName()
        << "; each frame scrolls the list 40 px once the previous frame is on screen\n\n"
        << "| list | frames | frame work median / p95 / max | CPU per frame median / p95 / max "
           "| render (beforeRendering-afterRendering) median / p95 | frameSwapped interval "
           "median / p95 | frames over 16.7 ms |\n|---|---|---|---|---|---|---|\n";
    out.flush();

    tray.popover().show({});
    QQuickView* view = tray.popover().view();
    // Looked up by name only: the rest of the popover's QML may change freely.
    QQuickItem* listView = view && view->rootObject()
                               ? view->rootObject()->findChild<QQuickItem*>("matchList")
                               : nullptr;
    if (!listView) {
        QTextStream(stderr) << "The popover's QML did not load or has no \"matchList\"; it "
                               "may be mid-edit: try again later.\n";
        return 1;
    }
    const auto settle = [&] {
        QMetaObject::invokeMethod(listView, "positionViewAtBeginning");
        // The tab's first frames build the visible delegates.
        for (int i = 0; i < 5; ++i) {
            view->update();
            waitForFrame(view, 500);
        }
    };
    for (const int tab : {1, 2}) {
        list.setTab(tab);
        if (tab == 2)
            expandSections(list);
        settle();
        const ScrollResult r = scroll(view, listView, 40, 1000);
        printFrames(QStringLiteral("%1, %2 rows, list %3 px high")
                        .arg(tab == 1 ? QStringLiteral("Upcoming tab")
                                      : QStringLiteral("Past tab, every section expanded"))
                        .arg(list.model().rowCount())
                        .arg(int(listView->height())),
                    r);
        if (!tray.popover().isShown()) {
            QTextStream(stderr) << "The popover closed during the run.\n";
            return 1;
        }
    }

    // A publication while the popover shows the Live tab: the controller, the QML bindings the
    // changed rows and labels re-evaluate, and the frame that follows.
    list.setTab(0);
    settle();
    const QList<rl::Match> variants[] = {advanced(matches, topMatches(list)), matches};
    rl::ScoreStore baseline{rl::StoreServices{prefs}};
    baseline.publishDemoStep(matches);
    QList<qint64> syncCpu, frameCpu, baseCpu;
    int missed = 0;
    for (int run = 0; run < runs; ++run) {
        qint64 cpu0 = cpuNow();
        baseline.publishDemoStep(variants[run % 2]);
        baseCpu << cpuNow() - cpu0;
        QEventLoop loop;
        QObject::connect(view, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
        cpu0 = cpuNow();
        store.publishDemoStep(variants[run % 2]);
        syncCpu << cpuNow() - cpu0;
        if (runUntil(loop, 1000))
            frameCpu << cpuNow() - cpu0;
        else
            ++missed;
    }
    const Figures b = figures(baseCpu);
    const Figures s = figures(syncCpu);
    const Figures f = figures(frameCpu);
    out << "\n| publication, popover open on the Live tab (" << list.model().rowCount()
        << " rows) | CPU median | CPU p95 |\n|---|---|---|\n"
        << "| no list (baseline) | " << ms(b.median) << " ms | " << ms(b.p95) << " ms |\n"
        << "| the publication call (controller, model, QML bindings) | " << ms(s.median) << " ms | "
        << ms(s.p95) << " ms |\n"
        << "| the publication and its frame on screen | " << ms(f.median) << " ms | " << ms(f.p95)
        << " ms |\n";
    if (missed)
        out << "(" << missed << " publications drew no frame within 1 s)\n";
    out.flush();
    tray.popover().close();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Before any window: the popover renders as on a machine without usable OpenGL.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool listOnly = arguments.contains(QStringLiteral("--no-frames"));
    const int runs = 200;

    QTemporaryDir dir;
    // A file in a temporary directory: the user's preferences stay untouched.
    rl::Preferences prefs(dir.filePath(QStringLiteral("p.ini")));
    rl::registerStandardDefaults(prefs);
    // Every draw listed, doubles included; no global shortcut grabbed on the display.
    prefs.set(rl::Keys::showDoubles, true);
    prefs.set(rl::Keys::globalShortcut, false);

    const QList<rl::Match> matches = grandSlamMatches();
    if (matches.isEmpty()) {
        QTextStream(stderr) << "The generated scoreboards did not decode.\n";
        return 1;
    }
    const auto count = [&](rl::MatchState state) {
        return std::ranges::count(matches, state, &rl::Match::state);
    };
    out << cpuModel() << ", " << QThread::idealThreadCount() << " threads; Qt " << qVersion()
        << "; " << QDate::currentDate().toString(Qt::ISODate) << "\n"
        << matches.size() << " matches: " << count(rl::MatchState::Live) << " live, "
        << count(rl::MatchState::Scheduled) << " scheduled, " << count(rl::MatchState::Finished)
        << " finished\n";
    out.flush();

    publications(prefs, matches, runs);
    if (listOnly)
        return 0;
    return frames(prefs, matches, runs);
}
