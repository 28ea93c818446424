#include "platform/preferences.h"

namespace rl {

namespace {

// INI files hand values back as text, so typed reads accept both forms.
std::optional<bool> toBool(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString) {
        const QString text = v.toString();
        if (text == u"true")
            return true;
        if (text == u"false")
            return false;
    }
    bool ok = false;
    const double number = v.toDouble(&ok);
    return ok ? std::optional(number != 0) : std::nullopt;
}

std::optional<qint64> toInteger(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    bool ok = false;
    const qint64 whole = v.toLongLong(&ok);
    if (ok)
        return whole;
    const double number = v.toDouble(&ok);
    if (ok && number >= -9.2e18 && number <= 9.2e18)
        return qint64(number);
    return std::nullopt;
}

std::optional<double> toReal(const QVariant& v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? 1.0 : 0.0;
    bool ok = false;
    const double number = v.toDouble(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<QString> toText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return v.toString();
    default:
        return std::nullopt;
    }
}

} // namespace

Preferences::Preferences(QObject* parent)
    : QObject(parent), m_settings(std::make_unique<QSettings>(QStringLiteral("Rallyline"),
                                                              QStringLiteral("Rallyline")))
{
}

Preferences::Preferences(const QString& filePath, QObject* parent)
    : QObject(parent), m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat))
{
}

Preferences::~Preferences() = default;

void Preferences::registerDefaults(const QVariantMap& defaults)
{
    m_defaults.insert(defaults);
}

QVariant Preferences::value(const QString& key) const
{
    const QVariant stored = m_settings->value(key);
    return stored.isValid() ? stored : m_defaults.value(key);
}

bool Preferences::contains(const QString& key) const
{
    return m_settings->contains(key) || m_defaults.contains(key);
}

template <typename T, typename Convert>
T Preferences::typed(const QString& key, Convert convert) const
{
    if (const QVariant stored = m_settings->value(key); stored.isValid()) {
        if (auto v = convert(stored))
            return *v;
    }
    if (const auto registered = m_defaults.constFind(key); registered != m_defaults.cend()) {
        if (auto v = convert(*registered))
            return *v;
    }
    return T{};
}

QString Preferences::string(const QString& key) const
{
    return typed<QString>(key, toText);
}

bool Preferences::boolean(const QString& key) const
{
    return typed<bool>(key, toBool);
}

qint64 Preferences::integer(const QString& key) const
{
    return typed<qint64>(key, toInteger);
}

double Preferences::real(const QString& key) const
{
    return typed<double>(key, toReal);
}

void Preferences::set(const QString& key, const QVariant& value)
{
    m_settings->setValue(key, value);
    m_settings->sync();
    Q_EMIT changed(key);
}

void Preferences::remove(const QString& key)
{
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    m_settings->sync();
    Q_EMIT changed(key);
}

QString Preferences::filePath() const
{
    return m_settings->fileName();
}

} // namespace rl
