#pragma once

#include <QString>
#include <cstdint>

// The cloud application record of the customer: the versions published for
// the installation and the switch that turns the project-number counter on.
// Until the cloud answers, the texts read "N.A." and the switch stays 0.
struct RemoteApplicationInfo {
    QString Version = QStringLiteral("N.A.");
    QString VersionDbMacchine = QStringLiteral("N.A.");
    QString VersionDbPrezzi = QStringLiteral("N.A.");
    QString SetupVersion = QStringLiteral("N.A.");
    QString SetupAddress = QStringLiteral("N.A.");
    QString CurrencyVersion = QStringLiteral("N.A.");
    int32_t CloudType = 0;
    int32_t ContatoreUnivoco = 0;
};

// One cloud user; the application keeps the signed-in user's record, whose id
// stays -1 while nobody is signed in.
struct RemoteUserInfo {
    QString UserCode;
    int32_t IdUtente = -1;
    QString Name;
    QString EMail;
    double PriceMultiplier = 1.0;
    QString Agency;
    QString ProgramVersion;
    int32_t Level = 0;
    int32_t Profile = 0;
    int32_t UpdateType = -1;
    QString InstallationGuid;
    int32_t DistributorId = 0;
};
