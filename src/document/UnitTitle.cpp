/*
 * Swaps the unit a title names for the loaded label, keeping the title unchanged while either is
 * empty.
 */
#include "document/UnitTitle.h"

QString UnitTitle(QString title, QStringView plain, const QString& label, UnitForm form) {
    if (label.isEmpty() || plain.isEmpty())
        return title;
    if (form == UnitForm::Bracketed)
        return title.replace(BracketedUnit(plain.toString()), BracketedUnit(label));
    return title.replace(plain.toString(), label);
}

QString BracketedUnit(const QString& label) {
    return QLatin1Char('[') + label + QLatin1Char(']');
}
