/*
 * Maps a language table's name to a Qt locale by matching each Qt language's English or native
 * name, then makes it the default and loads Qt's qtbase translations.
 */
#include "app/InterfaceLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace InterfaceLanguage {

QLocale LocaleOf(const QString& languageName) {
    const QString name = languageName.trimmed();
    if (name.isEmpty())
        return QLocale::c();
    // Starting after C means C comes back only when nothing matches; for example "Deutsch" misses
    // German's English name but matches its native one.
    for (int l = QLocale::C + 1; l <= QLocale::LastLanguage; ++l) {
        const auto language = static_cast<QLocale::Language>(l);
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0)
            return QLocale(language);
        const QLocale locale(language);
        // Languages without locale data fall back to C; skip those.
        if (locale.language() == language &&
            locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0)
            return locale;
    }
    return QLocale::c();
}

QTranslator* Install(const QString& languageName) {
    const QLocale locale = LocaleOf(languageName);
    // This is set even for C, so an unknown name also resets the default locale to C.
    QLocale::setDefault(locale);
    auto* app = QCoreApplication::instance();
    if (!app || locale.language() == QLocale::C)
        return nullptr;
    // The application owns the translator; it is deleted here when no translation file loads or
    // installing fails.
    auto* translator = new QTranslator(app);
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace InterfaceLanguage
