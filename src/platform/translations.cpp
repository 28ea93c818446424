#include "platform/translations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace rl {

namespace {

thread_local int englishDepth = 0;

QTranslator* load(const QString& language) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/i18n/rallyline_%1.qm").arg(language)))
        return nullptr;
    return translator.release();
}

// Compiled in, so that English plurals read right wherever texts are made (tests included).
const QTranslator* english() {
    static const QTranslator* const translator = load(QStringLiteral("en"));
    return translator;
}

// Set once at start-up from the main thread, read from any thread afterwards.
QTranslator* installed = nullptr;
QString installedLanguage = QStringLiteral("en");

QString withCount(QString text, int n) {
    if (n < 0)
        return text;
    text.replace(QLatin1String("%Ln"), QLocale().toString(n));
    text.replace(QLatin1String("%n"), QString::number(n));
    return text;
}

} // namespace

QString translate(const char* context, const char* source, const char* disambiguation, int n) {
    if (englishDepth == 0 && installed) {
        const QString text = installed->translate(context, source, disambiguation, n);
        if (!text.isEmpty())
            return withCount(text, n);
    }
    if (const QTranslator* en = english()) {
        const QString text = en->translate(context, source, disambiguation, n);
        if (!text.isEmpty())
            return withCount(text, n);
    }
    return withCount(QString::fromUtf8(source), n);
}

EnglishTexts::EnglishTexts() {
    ++englishDepth;
}

EnglishTexts::~EnglishTexts() {
    --englishDepth;
}

namespace Translations {

QStringList shipped() {
    return {QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es"), QStringLiteral("it")};
}

QString languageFor(const QLocale& locale) {
    const QStringList ships = shipped();
    for (const QString& tag : locale.uiLanguages()) {
        const QString language = tag.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (language == u"en" || language == u"c")
            return QStringLiteral("en");
        if (ships.contains(language))
            return language;
    }
    return QStringLiteral("en");
}

void install(const QString& language) {
    const bool hasApp = QCoreApplication::instance() != nullptr;
    if (hasApp && installed)
        QCoreApplication::removeTranslator(installed);
    // Called again once the application exists: the file loaded before serves as it is.
    if (language != installedLanguage) {
        delete installed;
        installed = language == u"en" ? nullptr : load(language);
        installedLanguage = language;
    }
    if (!hasApp)
        return;
    // English first, so that the language's translator, searched first, falls back to it.
    if (auto* en = const_cast<QTranslator*>(english())) {
        QCoreApplication::removeTranslator(en);
        QCoreApplication::installTranslator(en);
    }
    if (installed)
        QCoreApplication::installTranslator(installed);
}

} // namespace Translations

} // namespace rl
