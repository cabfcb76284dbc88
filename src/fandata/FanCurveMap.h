#pragma once

#include "fandata/DatFan.h"

#include <QHash>
#include <QString>

// Every measured characteristic of the catalogue by curve key; filled once at
// start-up from the fan-data workbook and only read afterwards.
using FanCurveMap = QHash<QString, CDatFan>;

extern FanCurveMap g_mapDatFan;
