/*
 * Lets one process own a name on the session bus and passes later launches on to it. claim()
 * exports this object and then takes the name; toggleRunning(), called from another process, sends
 * Toggle to that name, and the slot turns the call into toggleRequested() in the owner.
 */
#include "platform/singleinstance.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

namespace rl {

// The two builds use different names, so a demo and a normal run do not block each other.
QString SingleInstance::serviceName(bool demo) {
    return demo ? QStringLiteral("local.rallyline.RallylineDemo")
                : QStringLiteral("local.rallyline.Rallyline");
}

SingleInstance::SingleInstance(QDBusConnection bus, QString service, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_service(std::move(service)) {}

SingleInstance::~SingleInstance() {
    // A refused claim() has already withdrawn its object and owns no name to give back.
    if (m_claimed) {
        m_bus.unregisterObject(QString::fromLatin1(objectPath));
        m_bus.unregisterService(m_service);
    }
}

bool SingleInstance::claim() {
    if (!m_bus.isConnected())
        return false;
    // The object first: whoever finds the name must find Toggle behind it.
    if (!m_bus.registerObject(QString::fromLatin1(objectPath), this,
                              QDBusConnection::ExportScriptableSlots))
        return false;
    // Without queueing: a name someone else holds is a refusal, not a later handover.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        m_bus.interface()->registerService(m_service, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    m_claimed = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    if (!m_claimed)
        m_bus.unregisterObject(QString::fromLatin1(objectPath));
    return m_claimed;
}

bool SingleInstance::toggleRunning(QDBusConnection bus, const QString& service) {
    if (!bus.isConnected())
        return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(
        service, QString::fromLatin1(objectPath), QStringLiteral("local.rallyline.Instance"),
        QStringLiteral("Toggle"));
    // Blocks the caller for up to 5000 ms. A timeout or a name nobody owns comes back as an error
    // message, which gives false.
    const QDBusMessage answer = bus.call(call, QDBus::Block, 5000);
    return answer.type() == QDBusMessage::ReplyMessage;
}

void SingleInstance::Toggle() {
    Q_EMIT toggleRequested();
}

} // namespace rl
