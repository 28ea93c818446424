#include "platform/preferences.h"

#include "platform/translations.h"

#include <QFile>
#include <QFileInfo>
#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// INI files hand values back as text, so typed reads accept both forms, converting the way the
// platform's own preferences do: numbers truncate, "YES"/"true" texts are true. Anything else
// (a word where a number belongs, a list where a text does) is unreadable.
std::optional<double> numberOf(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? 1.0 : 0.0;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return std::isfinite(v.toDouble()) ? std::optional(v.toDouble()) : std::nullopt;
    case QMetaType::QString:
    case QMetaType::QByteArray: {
        bool ok = false;
        const double number = v.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(number) ? std::optional(number) : std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

std::optional<bool> toBool(const QVariant& v) {
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (v.typeId() == QMetaType::QString || v.typeId() == QMetaType::QByteArray) {
        const QString text = v.toString().trimmed();
        for (const auto yes : {u"true", u"yes"})
            if (text.compare(yes, Qt::CaseInsensitive) == 0)
                return true;
        for (const auto no : {u"false", u"no"})
            if (text.compare(no, Qt::CaseInsensitive) == 0)
                return false;
    }
    const auto number = numberOf(v);
    return number ? std::optional(*number != 0.0) : std::nullopt;
}

std::optional<qint64> toInteger(const QVariant& v) {
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return v.toLongLong();
    const auto number = numberOf(v);
    if (!number || !(*number >= -9.2e18 && *number <= 9.2e18))
        return std::nullopt;
    return qint64(*number);
}

std::optional<double> toReal(const QVariant& v) {
    return numberOf(v);
}

std::optional<QString> toText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
        return v.toString();
    default:
        return std::nullopt;
    }
}

// Whether a stored value reads as the type of the default registered for it.
bool readableAs(const QVariant& stored, const QVariant& fallback) {
    switch (fallback.typeId()) {
    case QMetaType::Bool:
        return toBool(stored).has_value();
    case QMetaType::Int:
    case QMetaType::LongLong:
        return toInteger(stored).has_value();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return toReal(stored).has_value();
    case QMetaType::QString:
        return toText(stored).has_value();
    default:
        return true;
    }
}

// Lines QSettings skips without a word: neither blank, comment, section nor "key=value", or
// holding control bytes (a binary file, a half-written one).
int damagedLines(const QString& path) {
    QFile file(path);
    constexpr qint64 largest = 4 << 20;
    if (file.size() > largest || !file.open(QIODevice::ReadOnly))
        return 0;
    int damaged = 0;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(';') || line.startsWith('#'))
            continue;
        const bool control = std::any_of(line.begin(), line.end(), [](char c) {
            return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
        });
        const bool section = line.startsWith('[') && line.endsWith(']');
        if (control || (!section && !line.contains('=')))
            ++damaged;
    }
    return damaged;
}

} // namespace

Preferences::Preferences(const PreferencesDomain& domain, QObject* parent)
    : QObject(parent),
      m_settings(std::make_unique<QSettings>(QStringLiteral("Rallyline"), domain.application)) {
    checkFile();
}

Preferences::Preferences(const QString& filePath, QObject* parent)
    : QObject(parent), m_settings(std::make_unique<QSettings>(filePath, QSettings::IniFormat)) {
    checkFile();
}

Preferences::~Preferences() {
    reportUnreadable();
}

void Preferences::checkFile() {
    if (const int damaged = damagedLines(fileName()))
        noteUnreadable(damaged == 1 ? QStringLiteral("1 damaged line")
                                    : QString::number(damaged) + QStringLiteral(" damaged lines"));
    // A value QSettings could not decode (a broken @Variant) is listed but reads as nothing;
    // a list (commas in an INI value) stands for no setting of the app's.
    for (const QString& key : m_settings->allKeys()) {
        const QVariant stored = m_settings->value(key);
        if (!stored.isValid() || stored.typeId() == QMetaType::QStringList)
            noteUnreadable(key);
    }
}

void Preferences::noteUnreadable(const QString& entry) const {
    if (m_reported.contains(entry) || m_unreported.contains(entry))
        return;
    m_unreported << entry;
    // Everything found while the app starts goes out on one line.
    if (!m_reportQueued) {
        m_reportQueued = true;
        QMetaObject::invokeMethod(
            const_cast<Preferences*>(this), [this] { reportUnreadable(); }, Qt::QueuedConnection);
    }
}

void Preferences::reportUnreadable() const {
    m_reportQueued = false;
    if (m_unreported.isEmpty())
        return;
    qWarning().noquote() << QStringLiteral("rallyline: ignored unreadable preferences: ") +
                                m_unreported.join(QStringLiteral(", ")) +
                                QStringLiteral(" (using defaults)");
    m_reported << m_unreported;
    m_unreported.clear();
}

QString Preferences::fileName() const {
    return m_settings->fileName();
}

void Preferences::registerDefaults(const QVariantMap& defaults) {
    m_defaults.insert(defaults);
    // Checked now rather than when first read, so that the start-up report names them all.
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        const QVariant stored = m_settings->value(it.key());
        if (stored.isValid() && !readableAs(stored, it.value()))
            noteUnreadable(it.key());
    }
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
    // A stored value that does not convert counts as absent: the registered default stands.
    if (const QVariant stored = m_settings->value(key); stored.isValid()) {
        if (const std::optional<T> converted = convert(stored))
            return *converted;
        noteUnreadable(key);
    }
    if (const QVariant fallback = m_defaults.value(key); fallback.isValid())
        return convert(fallback).value_or(T{});
    return T{};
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
    syncAndCheck();
    Q_EMIT changed(key);
}

void Preferences::remove(const QString& key) {
    if (!m_settings->contains(key))
        return;
    m_settings->remove(key);
    syncAndCheck();
    Q_EMIT changed(key);
}

namespace {

// Whether a file can be written there (replaced through its directory, as QSettings saves).
bool canWrite(const QString& path) {
    const QFileInfo file(path);
    const QFileInfo directory(file.absolutePath());
    return directory.isDir() && directory.isWritable() && (!file.exists() || file.isWritable());
}

} // namespace

void Preferences::syncAndCheck() {
    const QSettings::Status before = m_settings->status();
    m_settings->sync();
    const QSettings::Status after = m_settings->status();
    // QSettings keeps the first error it met: a format error from opening a damaged file says
    // nothing of this write, which went through and left the damage behind, nor of a later
    // write that could not go through. Whether this one could is asked of the file itself.
    const bool unwritable = after == QSettings::AccessError ||
                            (after == QSettings::FormatError && !canWrite(fileName()));
    const bool failed =
        unwritable || (after == QSettings::FormatError && before != QSettings::FormatError);
    if (!failed)
        return;
    const QSettings::Status kind = unwritable ? QSettings::AccessError : after;
    // The log line is for bug reports: English.
    const QString reason =
        unwritable ? QStringLiteral("is not writable") : QStringLiteral("is damaged");
    m_writeError =
        (unwritable ? translate("Preferences", "Settings could not be saved: %1 is not writable. "
                                               "Changes last until Rallyline quits.")
                    : translate("Preferences", "Settings could not be saved: %1 is damaged. "
                                               "Changes last until Rallyline quits."))
            .arg(fileName());
    if (!m_reportedWriteFailures.contains(kind)) {
        m_reportedWriteFailures << kind;
        qWarning().noquote() << QStringLiteral("rallyline: could not save preferences: ") +
                                    fileName() + u' ' + reason +
                                    QStringLiteral(" (changes last until Rallyline quits)");
    }
    Q_EMIT writeFailed(m_writeError);
}

} // namespace rl
