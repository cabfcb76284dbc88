#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QtGlobal>

// The configuration maps filled from the brand and main configuration files
// at start-up and read by the rest of the program afterwards.

// Numbers by key. Never emptied during the run: the main configuration file
// adds to and overwrites what the brand file put there.
extern QMap<QString, double> g_cfgNumbers;
// Texts by key. Every parse empties it first.
extern QMap<QString, QString> g_cfgStrings;
// Set-aside tables that the parser fills.
extern QMap<QString, qint32> g_cfgPrintOffer; // emptied by every parse
extern QList<qint32> g_cfgCtrlsToHide;        // emptied by every parse
extern QList<qint32> g_cfgMenuItemsToDelete;  // never emptied: both files add to it

// Empties every map and table (a fresh start, and tests).
void ResetConfigMaps();
