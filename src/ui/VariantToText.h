#pragma once

#include "platform/Variant.h"

#include <QString>

// The item text of a database value: "NULL" for an empty or NULL value,
// integers in decimal, doubles with two decimals, texts as they are, an error
// marker by its type name ("VT_ERROR").
QString VariantToText(const Variant& value);
