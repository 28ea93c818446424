#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace rl {

// The text for `source` in the app's language: the installed language's translation, else the
// English one (which carries the English plural forms), else `source`; "%n" becomes `n`.
// Inside an EnglishTexts scope on this thread, always the English text.
QString translate(const char* context, const char* source, const char* disambiguation = nullptr,
                  int n = -1);

// While one lives, translate() on its thread answers in English: for texts other programs read
// (JSON, calendar fields) and that must not change with the user's language.
class EnglishTexts {
public:
    EnglishTexts();
    ~EnglishTexts();
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
};

namespace Translations {

// The languages shipped beside English.
QStringList shipped();

// The language the app speaks for `locale`'s UI languages (LANGUAGE, LC_MESSAGES, LANG on Linux):
// the first that ships, "en" when none does or English comes first.
QString languageFor(const QLocale& locale);

// Installs `language`'s translations for C++ texts, and for QML's once the application exists,
// replacing any installed before. Call from the main thread before texts are made.
void install(const QString& language);

} // namespace Translations

} // namespace rl
