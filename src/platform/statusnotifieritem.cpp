/*
 * Shows a tray icon by exporting an object that panels read over D-Bus. The item holds the state
 * and the adaptor exposes it: setters store a value and, except for the accessible description,
 * emit an adaptor signal on which hosts read again. Clicks come back the other way, as adaptor
 * slots that emit the item's own signals. The item announces itself to the watcher service at
 * construction, if one is there, and again whenever that service gets a new owner.
 */
#include "platform/statusnotifieritem.h"

#include "platform/bundleinfo.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QtEndian>

namespace rl {

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
// The path a watcher assumes when an item registers with a bus name alone, as
// registerWithWatcher() does.
const QString itemPath = QStringLiteral("/StatusNotifierItem");

} // namespace

SniPixmap SniPixmap::fromImage(const QImage& source) {
    // Straight (not premultiplied) ARGB, most significant byte first, whatever this machine's
    // byte order.
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    SniPixmap pixmap{image.width(), image.height(), {}};
    // Four bytes a pixel with no row padding: a 22 by 22 image takes 22 * 22 * 4 = 1936 bytes, a
    // null image none. The cast comes first so that the product is computed in qsizetype rather
    // than int.
    pixmap.bytes.resize(qsizetype(image.width()) * image.height() * 4);
    uchar* out = reinterpret_cast<uchar*>(pixmap.bytes.data());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
        // A half-transparent red pixel, 0x80FF0000, is written as the bytes 80 FF 00 00.
        for (int x = 0; x < image.width(); ++x, out += 4)
            qToBigEndian<quint32>(line[x], out);
    }
    return pixmap;
}

// The order of the fields is the wire format: hosts expect width, height, then the pixel bytes,
// and operator>> must read them in the same order.
QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.bytes;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.bytes;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& toolTip) {
    argument.beginStructure();
    argument << toolTip.iconName << toolTip.icon << toolTip.title << toolTip.text;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& toolTip) {
    argument.beginStructure();
    argument >> toolTip.iconName >> toolTip.icon >> toolTip.title >> toolTip.text;
    argument.endStructure();
    return argument;
}

// The interface as hosts read it. Everything is answered from the item's current state.
class StatusNotifierItemAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconThemePath READ empty)
    Q_PROPERTY(QString IconName READ empty)
    Q_PROPERTY(rl::SniPixmaps IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ empty)
    Q_PROPERTY(rl::SniPixmaps OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ empty)
    Q_PROPERTY(rl::SniPixmaps AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ empty)
    Q_PROPERTY(rl::SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ labelGuide)
    Q_PROPERTY(uint XAyatanaOrderingIndex READ orderingIndex)
    // What AppIndicator hosts give screen readers for the icon; GNOME's extension logs an
    // error on every icon change of an item without them.
    Q_PROPERTY(QString IconAccessibleDesc READ accessibleDescription)
    Q_PROPERTY(QString AttentionAccessibleDesc READ accessibleDescription)

public:
    // The item is also the QObject parent: QtDBus finds adaptors among an object's children, and
    // the adaptor is destroyed with the item that m_item points to.
    StatusNotifierItemAdaptor(StatusNotifierItem* item)
        : QDBusAbstractAdaptor(item), m_item(item) {}

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return BundleInfo::appID(); }
    QString title() const { return BundleInfo::displayName(); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    // Shared by the icon name and theme path properties: the icon is given as pixels, and an empty
    // name sends hosts to IconPixmap.
    QString empty() const { return QString(); }
    SniPixmaps iconPixmap() const { return m_item->m_icon; }
    SniPixmaps noPixmaps() const { return {}; }
    SniToolTip toolTip() const { return m_item->m_toolTip; }
    // False tells hosts to call Activate on a primary click instead of opening the menu.
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(m_item->m_menuPath); }
    QString label() const { return m_item->m_label; }
    QString labelGuide() const { return m_item->m_labelGuide; }
    uint orderingIndex() const { return 0; }
    QString accessibleDescription() const { return m_item->m_accessibleDescription; }

public Q_SLOTS:
    void Activate(int x, int y) { Q_EMIT m_item->activated(QPoint(x, y)); }
    void SecondaryActivate(int x, int y) { Q_EMIT m_item->secondaryActivated(QPoint(x, y)); }
    void ContextMenu(int x, int y) { Q_EMIT m_item->contextMenuRequested(QPoint(x, y)); }
    // Accepted and ignored, so that a host that scrolls gets a reply rather than an unknown method
    // error.
    void Scroll(int, const QString&) {}
    void ProvideXdgActivationToken(const QString& token) {
        // Lets the popover take the focus on Wayland compositors that ask for a token.
        qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    }

Q_SIGNALS:
    // Apart from NewStatus and XAyatanaNewLabel these signals carry no value, so the item's field
    // must be changed before one is emitted.
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    void NewMenu();
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    StatusNotifierItem* m_item;
};

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)) {
    // Hosts may read the properties as soon as the object is exported, so QtDBus must know how to
    // marshal these types by then.
    qDBusRegisterMetaType<SniPixmap>();
    qDBusRegisterMetaType<SniPixmaps>();
    qDBusRegisterMetaType<SniToolTip>();
    m_toolTip.title = BundleInfo::displayName();
    // Created before the connection check, because the setters emit through m_adaptor with or
    // without a bus, and before registerObject(), which exports the adaptors.
    m_adaptor = new StatusNotifierItemAdaptor(this);
    m_watcher = new QDBusServiceWatcher(watcherService, m_bus,
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &StatusNotifierItem::watcherOwnerChanged);
    if (!m_bus.isConnected())
        return;
    m_bus.registerObject(itemPath, this, QDBusConnection::ExportAdaptors);
    // Asked after the service watcher is in place, so that a panel appearing in between is still
    // noticed.
    m_hasWatcher = m_bus.interface()->isServiceRegistered(watcherService);
    if (m_hasWatcher)
        registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
    if (m_bus.isConnected())
        m_bus.unregisterObject(itemPath);
}

// A restart that hands the name from :1.5 straight to :1.9 registers again but emits no
// watcherChanged(), as a watcher was present before and after. If the name is free in between,
// this runs twice and emits false, then true.
void StatusNotifierItem::watcherOwnerChanged(const QString&, const QString&,
                                             const QString& newOwner) {
    m_registered = false;
    const bool present = !newOwner.isEmpty();
    if (present)
        registerWithWatcher(); // a new panel, or the old one restarted
    if (present != m_hasWatcher) {
        m_hasWatcher = present;
        Q_EMIT watcherChanged(present);
    }
}

void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call = QDBusMessage::createMethodCall(
        watcherService, watcherPath, watcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call << m_bus.baseService();
    auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        // m_registered stays false and nothing retries by itself: the next attempt comes when the
        // watcher's owner changes.
        if (w->isError())
            return;
        m_registered = true;
        Q_EMIT registered();
    });
}

void StatusNotifierItem::setIcon(const SniPixmaps& pixmaps) {
    if (pixmaps == m_icon)
        return;
    // Stored before the signal, since a host answers NewIcon by reading IconPixmap, which comes
    // from m_icon.
    m_icon = pixmaps;
    Q_EMIT m_adaptor->NewIcon();
}

// When both change, call this before setIcon(), whose signal then makes hosts read the two
// together. Setting equal pixmaps sends no NewIcon.
void StatusNotifierItem::setAccessibleDescription(const QString& description) {
    // Hosts read it again with the icon: announced by the next NewIcon.
    m_accessibleDescription = description;
}

void StatusNotifierItem::setToolTip(const QString& title, const QString& text,
                                    const SniPixmaps& image) {
    if (title == m_toolTip.title && text == m_toolTip.text && image == m_toolTip.icon)
        return;
    m_toolTip.title = title;
    m_toolTip.text = text;
    m_toolTip.icon = image;
    Q_EMIT m_adaptor->NewToolTip();
}

void StatusNotifierItem::setLabel(const QString& label, const QString& guide) {
    if (label == m_label && guide == m_labelGuide)
        return;
    m_label = label;
    m_labelGuide = guide;
    Q_EMIT m_adaptor->XAyatanaNewLabel(label, guide);
}

// There is no equality check: setting the same path again emits NewMenu again.
void StatusNotifierItem::setMenuPath(const QString& path) {
    m_menuPath = path;
    Q_EMIT m_adaptor->NewMenu();
}

} // namespace rl

#include "statusnotifieritem.moc"
