#pragma once

#include <QString>

// Globals of the application that other parts of the program read.
extern bool g_bNoCloud;            // "Options" "NOCLOUD" is 1: no cloud connection this run
extern QString g_strLanguage;      // name of the interface language table
extern QString g_strPrintLanguage; // name of the print language table
extern QString g_strCompany;       // "Options" "Company"
extern QString g_strUserEMail;     // "Options" "UserEMail"
