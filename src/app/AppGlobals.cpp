/*
 * Each global starts false or empty until start-up sets it.
 */
#include "app/AppGlobals.h"

bool g_bNoCloud = false;
QString g_strLanguage;
QString g_strPrintLanguage;
QString g_strCompany;
QString g_strUserEMail;
