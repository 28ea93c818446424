#include "cli/outputservice.h"

#include "platform/translations.h"

#include "alerts/notifier.h"
#include "cli/jsonoutput.h"
#include "menubar/statuslabel.h"
#include "model/datecontext.h"
#include "model/statustext.h"
#include "store/scorestore.h"

#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QJsonDocument>

namespace rl {

namespace {

QString compact(const QJsonObject& object) {
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

namespace HeadlessLines {

QString bar(const StatusLabel& label, bool json) {
    return json ? compact(JsonOutput::bar(label)) : label.text();
}

QString update(const ScoreStore& store, bool json) {
    const DateContext context = DateContext::system();
    const auto headline = store.headline();
    return json ? compact(JsonOutput::update(store, headline, context))
                : StatusText::label(headline, store.live().size(), context);
}

QString failure(const ScoreStore& store, bool json) {
    if (json)
        return update(store, true);
    return store.errorMessage() ? translate("PlainOutput", "Error: %1").arg(*store.errorMessage())
                                : QString();
}

QString alert(const QString& identifier, const QString& matchID, const QString& title,
              const QString& body, bool sound, bool json) {
    if (json)
        return compact(JsonOutput::notification(identifier, matchID, title, body, sound));
    return QStringLiteral("\U0001F514 ") + title +
           (body.isEmpty() ? QString() : QStringLiteral(" — ") + body);
}

} // namespace HeadlessLines

OutputService::OutputService(const ScoreStore& store, const StatusLabel& label, Notifier* notifier,
                             QObject* parent)
    : QObject(parent), m_store(store), m_label(label) {
    connect(&label, &StatusLabel::changed, this, &OutputService::LabelChanged);
    connect(&store, &ScoreStore::published, this, &OutputService::Published);
    connect(&store, &ScoreStore::errorMessageChanged, this, [this] {
        if (m_store.errorMessage())
            Q_EMIT Failed();
    });
    if (notifier)
        connect(notifier, &Notifier::posted, this, &OutputService::Alerted);
}

bool OutputService::exportOn(QDBusConnection bus) {
    return bus.registerObject(QString::fromLatin1(objectPath), this,
                              QDBusConnection::ExportScriptableSlots |
                                  QDBusConnection::ExportScriptableSignals);
}

QString OutputService::Bar(bool json) const {
    return HeadlessLines::bar(m_label, json);
}

QString OutputService::Update(bool json) const {
    if (m_store.matches().isEmpty() && !m_store.lastUpdated())
        return {};
    return HeadlessLines::update(m_store, json);
}

QString OutputService::Failure(bool json) const {
    return HeadlessLines::failure(m_store, json);
}

OutputFollower::OutputFollower(QDBusConnection bus, QString owner, Mode mode, bool json,
                               std::function<void(const QString&)> print, QObject* parent)
    : QObject(parent), m_bus(std::move(bus)), m_owner(std::move(owner)), m_mode(mode), m_json(json),
      m_print(std::move(print)) {}

bool OutputFollower::start() {
    const QString path = QString::fromLatin1(OutputService::objectPath);
    const QString interface = QString::fromLatin1(OutputService::interfaceName);
    // Bound to the tray app's unique name: a process that takes the well-known name later is
    // not the one these lines came from.
    auto* watcher =
        new QDBusServiceWatcher(m_owner, m_bus, QDBusServiceWatcher::WatchForUnregistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, &OutputFollower::lost);
    if (m_mode == Mode::Bar) {
        m_bus.connect(m_owner, path, interface, QStringLiteral("LabelChanged"), this,
                      SLOT(onLabelChanged()));
        return show("Bar");
    }
    m_bus.connect(m_owner, path, interface, QStringLiteral("Published"), this, SLOT(onPublished()));
    m_bus.connect(m_owner, path, interface, QStringLiteral("Failed"), this, SLOT(onFailed()));
    m_bus.connect(m_owner, path, interface, QStringLiteral("Alerted"), this,
                  SLOT(onAlerted(QString, QString, QString, QString, bool)));
    return show("Update");
}

std::optional<QString> OutputFollower::ask(const char* method) const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        m_owner, QString::fromLatin1(OutputService::objectPath),
        QString::fromLatin1(OutputService::interfaceName), QString::fromLatin1(method));
    call << m_json;
    const QDBusMessage answer = m_bus.call(call, QDBus::Block, 5000);
    if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty())
        return std::nullopt;
    return answer.arguments().constFirst().toString();
}

bool OutputFollower::show(const char* method) {
    const auto line = ask(method);
    if (!line)
        return false;
    // A bar prints each change of its label, an empty one too; a watch prints what came.
    if (m_mode == Mode::Bar) {
        if (line == m_lastBar)
            return true;
        m_lastBar = line;
    } else if (line->isEmpty()) {
        return true;
    }
    m_print(*line);
    return true;
}

void OutputFollower::onLabelChanged() {
    if (!show("Bar"))
        Q_EMIT lost();
}

void OutputFollower::onPublished() {
    if (!show("Update"))
        Q_EMIT lost();
}

void OutputFollower::onFailed() {
    if (!show("Failure"))
        Q_EMIT lost();
}

void OutputFollower::onAlerted(const QString& identifier, const QString& matchID,
                               const QString& title, const QString& body, bool sound) {
    m_print(HeadlessLines::alert(identifier, matchID, title, body, sound, m_json));
}

} // namespace rl
