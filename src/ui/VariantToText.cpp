/*
 * Picks the item text by switching on the value's type. Integers go through QString::number and
 * doubles through the printf-style QFormat, so 3.14159 gives "3.14" and -0.5 gives "-0.50".
 */
#include "ui/VariantToText.h"

#include "platform/Format.h"

QString VariantToText(const Variant& value) {
    switch (value.GetType()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        return QStringLiteral("NULL");
    case Variant::Type::Int32:
        return QString::number(value.ToInt32());
    case Variant::Type::Double:
        // Two decimals with a point whatever the user's locale.
        return QFormat("%.2f", value.ToDouble());
    case Variant::Type::Text:
        return value.ToString();
    case Variant::Type::Error:
        return QStringLiteral("VT_ERROR");
    }
    return QStringLiteral("Fish");
}
