#include "platform/preferences.h"

namespace rl {

namespace {

// INI files hand values back as text, so typed reads accept both forms, converting the way the
// platform's own preferences do: numbers truncate, "YES"/"true" texts are true.
std::optional<double> numberOf(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    bool ok = false;
    const double number = v.toString().trimmed().toDouble(&ok);
    if (ok)
        return number;
    const double direct = v.toDouble(&ok);
    return ok ? std::optional(direct) : std::nullopt;
}

bool toBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    const QString text = v.toString().trimmed();
    if (text.compare(u"true", Qt::CaseInsensitive) == 0 ||
        text.compare(u"yes", Qt::CaseInsensitive) == 0)
        return true;
    return numberOf(v).value_or(0.0) != 0.0;
}

qint64 toInteger(const QVariant& v) {
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    const double number = numberOf(v).value_or(0.0);
    if (!(number >= -9.2e18 && number <= 9.2e18))
        return 0;
    return qint64(number);
}

double toReal(const QVariant& v) {
    return numberOf(v).value_or(0.0);
}

QString toText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return v.toString();
    default:
        return {};
    }
}

} // namespace

Preferences::Preferences(const PreferencesDomain& domain, QObject* parent)
    : QObject(parent),
      m_settings(std::make_unique<QSettings>(QStringLiteral("Rallyline"), domain.application)) {}

Preferences::Preferences(const QString& filePath, QObject* parent)
    : QObject(parent), m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {}

Preferences::~Preferences() = default;

void Preferences::registerDefaults(const QVariantMap& defaults) {
    m_defaults.insert(defaults);
}

QVariant Preferences::value(const QString& key) const {
    const QVariant stored = m_settings->value(key);
    return stored.isValid() ? stored : m_defaults.value(key);
}

bool Preferences::contains(const QString& key) const {
    return m_settings->contains(key) || m_defaults.contains(key);
}

template <typename T, typename Convert>
T Preferences::typed(const QString& key, Convert convert) const {
    // A stored value hides the registered default even when it does not convert.
    const QVariant v = value(key);
    return v.isValid() ? convert(v) : T{};
}

QString Preferences::string(const QString& key) const {
    return typed<QString>(key, toText);
}

bool Preferences::boolean(const QString& key) const {
    return typed<bool>(key, toBool);
}

qint64 Preferences::integer(const QString& key) const {
    return typed<qint64>(key, toInteger);
}

double Preferences::real(const QString& key) const {
    return typed<double>(key, toReal);
}

void Preferences::set(const QString& key, const QVariant& value) {
    m_settings->setValue(key, value);
    m_settings->sync();
    Q_EMIT changed(key);
}

void Preferences::remove(const QString& key) {
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    m_settings->sync();
    Q_EMIT changed(key);
}

} // namespace rl
