#pragma once

#include <QString>
#include <QStringView>

// Titles and captions that name a unit, on screen and on paper alike.

// How a title writes the unit it names: as it stands ("Portata m3/h") or in
// brackets ("Spinta assiale [N]").
enum class UnitForm { AsItStands, Bracketed };

// `title` with the unit it names, `plain`, replaced by `label`: "Portata
// m3/h" with "l/s" reads "Portata l/s". While the unit has no label (an
// entry never loaded, whose values stay in the unit the text names) the
// title keeps its own. In the bracketed form only "[plain]" is replaced, by
// "[label]", so a caption's other words are never touched.
QString UnitTitle(QString title, QStringView plain, const QString& label,
                  UnitForm form = UnitForm::AsItStands);

// A unit label in brackets, as a caption or a value on paper writes it: "[Pa]".
QString BracketedUnit(const QString& label);
