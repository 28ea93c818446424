#include "menubar/popoverwindow.h"

#include "menubar/pulse.h"
#include "platform/bundleinfo.h"
#include "platform/x11desktop.h"

#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QScreen>
#include <QStandardPaths>
#include <QTimer>
#include <QtMath>

namespace rl {

QPoint popoverPosition(const QRect& available, const QRect& screen, const QRect& anchor,
                       QSize size) {
    const int margin = 4;
    int x = 0;
    int y = 0;
    if (anchor.right() < available.left() || anchor.left() > available.right()) {
        // A panel at the left or right edge: beside it, level with the item.
        const bool leftPanel = anchor.right() < available.left();
        x = leftPanel ? anchor.right() + margin : anchor.left() - size.width() - margin;
        y = anchor.center().y() - size.height() / 2;
    } else {
        // An item in the lower half sits in a bottom panel: open upwards.
        const bool upwards = anchor.center().y() > screen.center().y();
        x = anchor.center().x() - size.width() / 2;
        y = upwards ? anchor.top() - size.height() - margin : anchor.bottom() + margin;
    }
    x = std::clamp(x, available.left() + margin,
                   std::max(available.left() + margin, available.right() - size.width() - margin));
    y = std::clamp(y, available.top() + margin,
                   std::max(available.top() + margin, available.bottom() - size.height() - margin));
    return {x, y};
}

std::optional<QRect> panelAnchor(const QRect& available, const QRect& screen) {
    if (available.top() > screen.top())
        return QRect(QPoint(available.right() - 1, screen.top()),
                     QPoint(available.right(), available.top() - 1));
    if (available.bottom() < screen.bottom())
        return QRect(QPoint(available.right() - 1, available.bottom() + 1),
                     QPoint(available.right(), screen.bottom()));
    // Side panels keep their trays at the bottom end.
    if (available.left() > screen.left())
        return QRect(QPoint(screen.left(), available.bottom() - 1),
                     QPoint(available.left() - 1, available.bottom()));
    if (available.right() < screen.right())
        return QRect(QPoint(available.right() + 1, available.bottom() - 1),
                     QPoint(screen.right(), available.bottom()));
    return std::nullopt;
}

QRect popoverAnchor(const AnchorFacts& facts) {
    if (facts.fromTray)
        return *facts.fromTray;
    if (const auto panel = panelAnchor(facts.available, facts.screen))
        return *panel;
    if (!facts.pointerKnown && !facts.screen.isNull())
        return QRect(facts.screen.topRight(), QSize(1, 1));
    return QRect(facts.pointer, QSize(1, 1));
}

PopoverMode popoverMode(const QString& platformName, bool layerShell, bool framed) {
    if (framed)
        return PopoverMode::Framed;
    if (!platformName.startsWith(u"wayland"))
        return PopoverMode::X11;
    return layerShell ? PopoverMode::LayerShell : PopoverMode::PlainWayland;
}

LayerPlacement layerPlacement(const QRect& screen, const QRect& anchor, QSize size, int panelGap) {
    const int margin = 4;
    LayerPlacement placement;
    placement.top = anchor.center().y() <= screen.center().y();
    placement.right = anchor.center().x() > screen.center().x();
    const int edge = placement.right ? screen.right() - (anchor.center().x() + size.width() / 2)
                                     : anchor.center().x() - size.width() / 2 - screen.left();
    const int across =
        std::clamp(edge, margin, std::max(margin, screen.width() - size.width() - margin));
    const int fromPanel = margin + panelGap;
    placement.margins = QMargins(placement.right ? 0 : across, placement.top ? fromPanel : 0,
                                 placement.right ? across : 0, placement.top ? 0 : fromPanel);
    return placement;
}

int floatingPanelGap(const QProcessEnvironment& environment, const QString& plasmaShellConfig) {
    if (environment.value(QStringLiteral("KDE_SESSION_VERSION")).toInt() < 6)
        return 0;
    // A panel's own group, not its [Defaults] or per-screen subgroups, holds its choice; a
    // panel never switched keeps the default, floating.
    bool inPanel = false;
    bool panelSeen = false;
    bool panelSaid = false;
    bool anyFloats = false;
    const auto endPanel = [&] {
        if (inPanel && !panelSaid)
            anyFloats = true;
    };
    for (QStringView line : QStringView(plasmaShellConfig).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            endPanel();
            inPanel = line.startsWith(u"[PlasmaViews][Panel ") && line.count(u'[') == 2;
            panelSeen = panelSeen || inPanel;
            panelSaid = false;
        } else if (inPanel && line.startsWith(u"floating=")) {
            panelSaid = true;
            anyFloats = anyFloats || line.mid(9).trimmed() != u"0";
        }
    }
    endPanel();
    return !panelSeen || anyFloats ? 8 : 0;
}

int popoverRoom(PopoverMode mode, const QRect& available, const QRect& screen, int panelGap) {
    const int margin = 4;
    switch (mode) {
    case PopoverMode::X11:
    case PopoverMode::PlainWayland:
        return awayFromPanels(available, screen, panelGap).height() - 2 * margin;
    case PopoverMode::LayerShell:
        return screen.height() - 48 - 2 * (margin + panelGap);
    case PopoverMode::Framed:
        // A title bar above, which the window manager adds.
        return available.height() - 48;
    }
    return available.height();
}

QRect awayFromPanels(const QRect& available, const QRect& screen, int gap) {
    return available.marginsRemoved(QMargins(available.left() > screen.left() ? gap : 0,
                                             available.top() > screen.top() ? gap : 0,
                                             available.right() < screen.right() ? gap : 0,
                                             available.bottom() < screen.bottom() ? gap : 0));
}

bool centresOnResize(const QProcessEnvironment& environment) {
    return !environment.value(QStringLiteral("SWAYSOCK")).isEmpty() ||
           environment.value(QStringLiteral("XDG_CURRENT_DESKTOP"))
               .split(u':')
               .contains(QStringLiteral("sway"), Qt::CaseInsensitive);
}

namespace {

PopoverMode currentMode(bool framed) {
    return popoverMode(QGuiApplication::platformName(), LayerShell::available(), framed);
}

void closeMenus(QQuickItem* root) {
    if (root && root->metaObject()->indexOfMethod("closeMenus()") >= 0)
        QMetaObject::invokeMethod(root, "closeMenus");
}

QScreen* screenAt(QPoint point) {
    if (QScreen* screen = QGuiApplication::screenAt(point))
        return screen;
    return QGuiApplication::primaryScreen();
}

} // namespace

PopoverWindow::PopoverWindow(PulseVisibility& visibility, std::function<void(QQmlEngine&)> setup,
                             QObject* parent)
    : QObject(parent), m_visibility(visibility), m_setup(std::move(setup)) {}

PopoverWindow::~PopoverWindow() = default;

bool PopoverWindow::onX11() const {
    return m_mode == PopoverMode::X11 && QGuiApplication::platformName() == u"xcb";
}

bool PopoverWindow::isShown() const {
    return m_view && m_view->isVisible();
}

void PopoverWindow::build() {
    m_view = std::make_unique<QQuickView>();
    m_mode = currentMode(m_framed);
    m_centred = false;
    // A window is built for one mode, and a change of mode builds it anew: a layer surface stays
    // one, and an X11 window whose flags change while it has a backing store may draw nothing
    // but transparent pixels afterwards (seen on GNOME when a tray docks).
    if (m_mode == PopoverMode::LayerShell)
        LayerShell::attach(*m_view);
    if (m_mode == PopoverMode::Framed)
        m_view->setFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    else
        m_view->setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    const bool steady = onX11() && centresOnResize(QProcessEnvironment::systemEnvironment());
    if (steady != m_steadyHeight) {
        m_steadyHeight = steady;
        Q_EMIT steadyHeightChanged();
    }
    m_view->setTitle(BundleInfo::displayName());
    m_view->setResizeMode(QQuickView::SizeViewToRootObject);
    // While hidden the popover keeps its QML but not what it takes to draw it.
    m_view->setPersistentSceneGraph(false);
    m_view->setPersistentGraphics(false);
    m_view->engine()->addImportPath(QStringLiteral("qrc:/"));
    m_view->engine()->rootContext()->setContextProperty(QStringLiteral("popoverHost"), this);
    if (m_setup)
        m_setup(*m_view->engine());
    m_view->setSource(QUrl(QStringLiteral("qrc:/Rallyline/Popover.qml")));
    m_view->installEventFilter(this);
    // Hidden some other way (the window manager closed it, or its close button): the same
    // bookkeeping as close().
    connect(m_view.get(), &QWindow::visibleChanged, this, [this](bool visible) {
        if (!visible)
            m_pointerGrabbed = false; // the server ends a grab whose window is unmapped
        if (!visible && m_visibility.isVisible()) {
            m_sinceClose.start();
            m_visibility.setVisible(false);
            closeMenus(m_view->rootObject());
            Q_EMIT closed();
        }
    });
    connect(m_view.get(), &QWindow::activeChanged, this, [this] {
        // A click elsewhere takes the focus: the popover goes, as a menu would. A window of
        // its own stays, as windows do.
        if (m_mode != PopoverMode::Framed && m_view->isVisible() && !m_view->isActive())
            close();
    });
    connect(m_view.get(), &QWindow::widthChanged, this, &PopoverWindow::followSize);
    connect(m_view.get(), &QWindow::heightChanged, this, &PopoverWindow::followSize);
    if (QQuickItem* root = m_view->rootObject()) {
        connect(root, &QQuickItem::widthChanged, this, &PopoverWindow::followContent);
        connect(root, &QQuickItem::heightChanged, this, &PopoverWindow::followContent);
        connect(root, &QQuickItem::heightChanged, this, &PopoverWindow::fitScreen);
        if (auto* list = root->findChild<QQuickItem*>(QStringLiteral("matchList")))
            connect(list, &QQuickItem::heightChanged, this, &PopoverWindow::fitScreen);
    }
}

void PopoverWindow::setComposited(bool composited) {
    if (m_composited == composited)
        return;
    m_composited = composited;
    Q_EMIT compositedChanged();
}

void PopoverWindow::setFramed(bool framed) {
    if (m_framed == framed)
        return;
    m_framed = framed;
    Q_EMIT framedChanged();
}

bool PopoverWindow::menuOpen() const {
    const QQuickItem* root = m_view ? m_view->rootObject() : nullptr;
    return root && root->property("menuOpen").toBool();
}

bool PopoverWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view.get() && !m_pointerMoved) {
        // Until the pointer moves, where it is may be stale (Xwayland reports the screen's
        // centre after a Wayland surface had it): no hover, so no tooltip shows by itself.
        if (event->type() == QEvent::Enter)
            return true;
        if (event->type() == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (move->buttons() == Qt::NoButton &&
                move->globalPosition().toPoint() == m_pointerAtShow)
                return true;
            m_pointerMoved = true;
        }
    }
    // i3 puts a window it manages anew a title bar's height lower than it asked, then drops
    // the title bar for a frameless one. Asked once more, it goes where it should.
    if (watched == m_view.get() && event->type() == QEvent::Move && m_askAgain && m_askedPosition &&
        m_view->position() != *m_askedPosition) {
        m_askAgain = false;
        m_view->setPosition(*m_askedPosition);
    }
    // With the pointer taken, a press anywhere else comes here, outside the window.
    if (watched == m_view.get() && m_pointerGrabbed && event->type() == QEvent::MouseButtonPress &&
        !QRect(QPoint(), m_view->size())
             .contains(static_cast<QMouseEvent*>(event)->position().toPoint())) {
        close();
        return true;
    }
    if (watched == m_view.get() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !menuOpen()) {
        close();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool PopoverWindow::justClosed() const {
    return m_sinceClose.isValid() && m_sinceClose.elapsed() < 300;
}

void PopoverWindow::show(std::optional<QRect> anchor) {
    if (m_view && !isShown() && m_mode != currentMode(m_framed))
        m_view.reset();
    if (!m_view)
        build();
    if (anchor && !anchor->isNull())
        m_trayAnchor = anchor;
    AnchorFacts facts;
    facts.fromTray = m_trayAnchor;
    facts.pointer = QCursor::pos();
    if (const QScreen* screen = screenAt(facts.pointer)) {
        facts.available = screen->availableGeometry();
        facts.screen = screen->geometry();
    }
    facts.pointerKnown = m_mode == PopoverMode::X11 || m_mode == PopoverMode::Framed;
    m_anchor = popoverAnchor(facts);

    setComposited(QGuiApplication::platformName() != u"xcb" || X11Desktop::hasCompositor());
    if (!isShown()) {
        // Without a compositor transparent pixels show black: the window is then square.
        m_view->setColor(m_composited && m_mode != PopoverMode::Framed
                             ? QColor(Qt::transparent)
                             : QGuiApplication::palette().color(QPalette::Window));
        if (onX11())
            X11Desktop::keepOutOfTaskLists(m_view->winId());
        m_pointerAtShow = QCursor::pos();
        m_pointerMoved = false;
        m_askAgain = m_mode == PopoverMode::X11;
        const QString plasmaShellPath = QStandardPaths::locate(
            QStandardPaths::GenericConfigLocation, QStringLiteral("plasmashellrc"));
        QFile plasmaShell(plasmaShellPath);
        m_panelGap =
            floatingPanelGap(QProcessEnvironment::systemEnvironment(),
                             !plasmaShellPath.isEmpty() && plasmaShell.open(QIODevice::ReadOnly)
                                 ? QString::fromUtf8(plasmaShell.readAll())
                                 : QString());
    }
    m_visibility.setVisible(true);
    followContent();
    followSize();
    m_view->show();
    m_view->raise();
    m_view->requestActivate();
    if (onX11())
        takePointer(20);
    Q_EMIT shown();
}

void PopoverWindow::followSize() {
    if (!m_view)
        return;
    // Content that grows or shrinks while open keeps the popover attached to its panel.
    if (m_visibility.isVisible())
        place();
    fitScreen();
}

void PopoverWindow::fitScreen() {
    const QQuickItem* root = m_view ? m_view->rootObject() : nullptr;
    const auto* list = root ? root->findChild<QQuickItem*>(QStringLiteral("matchList")) : nullptr;
    const QScreen* screen = m_view ? m_view->screen() : nullptr;
    if (!list || !screen)
        return;
    // What is not the list keeps its height whatever the list's, so this settles at once.
    const int room =
        popoverRoom(*m_mode, screen->availableGeometry(), screen->geometry(), m_panelGap);
    const double listRoom = std::max(120.0, room - (root->height() - list->height()));
    if (listRoom == m_listRoom)
        return;
    m_listRoom = listRoom;
    Q_EMIT listRoomChanged();
}

void PopoverWindow::followContent() {
    const QQuickItem* root = m_view ? m_view->rootObject() : nullptr;
    if (!root || m_mode != PopoverMode::PlainWayland)
        return;
    // wlroots compositors float fixed-size windows instead of tiling them. The bounds move
    // before the size does: Qt keeps a window inside them, so bounds pinned to the last size
    // would hold the window at it.
    const QSize content(qCeil(root->width()), qCeil(root->height()));
    if (content.isEmpty())
        return;
    m_view->setMinimumSize(content);
    m_view->setMaximumSize(content);
    m_view->resize(content);
}

void PopoverWindow::place() {
    if (m_mode == PopoverMode::Framed) {
        if (m_centred)
            return;
        const QScreen* screen = screenAt(QCursor::pos());
        if (!screen)
            return;
        m_view->setPosition(screen->availableGeometry().center() -
                            QPoint(m_view->width() / 2, m_view->height() / 2));
        m_centred = true;
        return;
    }
    if (!m_anchor)
        return;
    QScreen* screen = screenAt(m_anchor->center());
    if (!screen)
        return;
    if (m_view->screen() != screen)
        m_view->setScreen(screen);
    if (m_mode == PopoverMode::LayerShell) {
        LayerShell::place(
            *m_view, layerPlacement(screen->geometry(), *m_anchor, m_view->size(), m_panelGap));
        return;
    }
    // Wayland compositors place windows themselves; elsewhere this is where it opens.
    m_askedPosition =
        popoverPosition(awayFromPanels(screen->availableGeometry(), screen->geometry(), m_panelGap),
                        screen->geometry(), *m_anchor, m_view->size());
    m_view->setPosition(*m_askedPosition);
}

void PopoverWindow::takePointer(int attempts) {
    // A click on the desktop or a panel takes no focus from us: only the pointer tells of it.
    // The grab waits for the window to be mapped and for the panel's own click to end.
    if (!isShown() || m_pointerGrabbed)
        return;
    m_pointerGrabbed = X11Desktop::grabPointer(m_view->winId());
    if (!m_pointerGrabbed && attempts > 1)
        QTimer::singleShot(50, this, [this, attempts] { takePointer(attempts - 1); });
}

void PopoverWindow::close() {
    if (m_pointerGrabbed) {
        X11Desktop::ungrabPointer();
        m_pointerGrabbed = false;
    }
    if (!isShown())
        return;
    m_sinceClose.start();
    m_visibility.setVisible(false);
    // A menu left open would greet the user at the next open.
    closeMenus(m_view->rootObject());
    m_view->hide();
    m_view->releaseResources();
    Q_EMIT closed();
}

} // namespace rl
