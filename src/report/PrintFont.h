#pragma once

#include <QFont>
#include <QString>

// A font for report pages. Printed text is unhinted, which keeps its shapes
// device-independent and also gives it font engines of its own: an engine of
// the report, drawn under the page's scaling on a printer or PDF, must never
// be the one the screen's widgets draw with (their text would shrink to a
// few pixels for the rest of the session).
QFont PrintFont(const QString& family, double points);
