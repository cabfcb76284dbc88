/*
 * Defines the five configuration maps and lists. ResetConfigMaps empties all of them at once,
 * whereas a parse empties only some.
 */
#include "platform/ConfigMaps.h"

QMap<QString, double> g_cfgNumbers;
QMap<QString, QString> g_cfgStrings;
QMap<QString, qint32> g_cfgPrintOffer;
QList<qint32> g_cfgCtrlsToHide;
QList<qint32> g_cfgMenuItemsToDelete;

void ResetConfigMaps() {
    g_cfgNumbers.clear();
    g_cfgStrings.clear();
    g_cfgPrintOffer.clear();
    g_cfgCtrlsToHide.clear();
    g_cfgMenuItemsToDelete.clear();
}
