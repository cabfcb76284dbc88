/*
 * Defines the one global map of measured curves that start-up fills.
 */
#include "fandata/FanCurveMap.h"

FanCurveMap g_mapDatFan;
