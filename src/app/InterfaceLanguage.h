#pragma once

#include <QLocale>
#include <QString>

class QTranslator;

// The interface language beyond the program's own texts: its locale (the
// decimal separator the number fields accept) and Qt's translations of the
// dialogs and buttons Qt itself draws (Yes/No/Cancel, the file dialogs, the
// print preview's tools). The program's texts come from the language table;
// those it fixes in English never pass through a translator.
namespace InterfaceLanguage {

// The locale of a language table's name ("Italiano", "English", "Deutsch"):
// the language whose English or native name it is, ignoring case; the C
// locale for a name that is no language's.
QLocale LocaleOf(const QString& languageName);

// Makes that locale the default for everything created from now on and
// installs Qt's own translations for it from Qt's translations folder.
// Returns the installed translator (owned by the application), null when
// there is no application or no translation for the language.
QTranslator* Install(const QString& languageName);

} // namespace InterfaceLanguage
