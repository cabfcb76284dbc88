#pragma once

#include "platform/OleDateTime.h"

#include <QString>
#include <cstdint>

// The cloud application record of the customer: the versions published for
// the installation and the switch that turns the project-number counter on.
// Empty at construction; a read of the cloud record sets the texts to "N.A."
// first, so an unread record shows them.
struct RemoteApplicationInfo {
    QString Version;
    QString VersionDbMacchine; // "VersionDBMac"
    QString VersionDbPrezzi;   // "VersionDBPrz"
    QString ExeVer;            // "exever"
    QString SetupVersion;      // "VersionSetup"
    QString SetupAddress;      // "urlSetup"
    int32_t VersionValuta = 0;
    int32_t TipoCloud = 0;
    int32_t ContatoreUnivoco = 0;
};

// The day OLE dates count from, the default of the user record's dates.
inline COleDateTime OleDateZero() {
    return COleDateTime{0.0, COleDateTime::valid};
}

// One cloud user (an entity of USERS). The user code is the agency code (4
// characters) followed by the user id written "%05d". The application keeps
// the signed-in user's record, whose id stays -1 while nobody is signed in.
struct RemoteUserInfo {
    QString UserCode;
    QString Name;  // "nomeutente"
    QString EMail; // "email"
    int32_t IdUtente = -1;
    double PriceMultiplier = 1.0; // "moltprezzo"
    COleDateTime LastUpdate = OleDateZero();
    COleDateTime LastConnect = OleDateZero();
    COleDateTime LastDisconnect = OleDateZero();
    bool Active = false;       // "attivo"
    bool Connected = false;    // "connesso"
    QString Agency;            // first 4 characters of the user code
    QString LocalVersion;      // program version the installation last reported
    QString CurrencyVersion;   // "VersionValuta"
    int16_t Level = -1;        // "userlevel"
    int32_t Action = 0;        // "azione"
    int32_t Enable3D = 0;      // "attiva3D"
    int32_t CloudType = -1;    // "tipocloud", 0 to 2, else -1
    QString InstallationGuid;  // "guid"
    int32_t DistributorId = 0; // of the user's branch
    int32_t ProgramId = 1;     // "idProgramma"
    double KFactor = 10.0;     // of the user's branch
    double Discount = 0.0;     // of the user's branch
    QString ChangeAgency;      // "cambiaAg"
    int32_t Profile = 0;       // "profiloUtente"
    int32_t UpdateType = 0;    // "tipoUpdate"
    int32_t Deleted = 0;       // "eliminato"
};

// One branch (agency) of the customer (an entity of BRANCHES). The key is the
// agency code (4 characters) followed by the branch number written "%05d".
struct RemoteBranchInfo {
    QString Key;
    QString Cliente; // display name
    QString Cognome;
    QString Nome;
    QString Ditta;
    QString Professione;
    QString Via;
    QString Telefono;
    QString Cap;
    QString Cellulare;
    QString Citta;
    QString Provincia;
    QString Fax;
    QString Email;
    QString Stato;
    int32_t BranchNumber = -1;
    QString ParentKey; // "padre"; empty for a top branch
    QString AgencyCode;
    int32_t DistributorId = 0;
    double KFactor = 0.0;
    double Discount = 0.0;
    int32_t Profile = 0;
};

// One shared project (an entity of REMOTEOFFERCTA and its blob). The key is
// agency code, owner's user id, year, project number and offer id written
// "%s%05d%04d%06d%07d".
struct RemoteProjectInfo {
    QString Key;
    QString Customer;          // "cliente"
    QString OrderNumber;       // "nCommessa"
    QString Reference;         // "riferimento"
    QString Revision;          // "revisione"
    QString BlobName;          // "blobname"
    QString DestinationAgency; // "agenziaDest"
    QString AgencyCode;        // characters 1 to 4 of the key
    QString OfferNumberText;   // "OffertaS"
    QString ExtraCharges;      // "oneriAggiuntivi"
    int32_t Year = 0;          // "anno"
    int32_t ProjectNumber = -1;
    int32_t OfferId = -1;      // "idofferta"
    int32_t UserId = -1;       // the owner
    int32_t MachineCount = -1; // "nmacchine"
    int32_t OrderStatus = 0;   // "ordine"
    int32_t LockHolder = -1;   // "shared": the user holding the lock, -1 free
    int32_t LastUser = 0;      // "statoLavoro": who last uploaded it
    double Total = 0.0;        // "totale"
    COleDateTime OfferDate = OleDateZero();
};

// The cloud key of a project ("%s%05d%04d%06d%07d").
QString RemoteProjectKey(const QString& agency, int32_t user, int32_t year, int32_t number, int32_t offerId);

// A shared project's entity as stored now: its version (ETag), the file of
// its current revision, and who uploaded that revision and when.
struct RemoteProjectState {
    QString etag;
    QString blobName;
    int32_t lastUser = 0; // "statoLavoro"
    COleDateTime savedAt; // "dataoffer"
};

// The parts of a key: agency code (1-4), owner (5-9), year (10-13), project
// number (14-19) and offer id (20-26); a part the key lacks reads 0.
struct RemoteKeyParts {
    QString agency;
    int32_t user = 0;
    int32_t year = 0;
    int32_t number = 0;
    int32_t offerId = 0;
};
RemoteKeyParts SplitRemoteKey(const QString& key);

// Lock holders are user ids above 0; 0 and -1 both mean nobody holds the
// project.
inline bool IsLockHolder(int32_t user) {
    return user > 0;
}

// The words of the holder line, in the interface language of the caller; %1
// is the holder's name, or in unknownUser the holder's id. The ids are those
// of the interface language table.
struct LockHolderTexts {
    static constexpr int kLockedById = 190270;
    static constexpr int kUnknownUserId = 190271;
    static constexpr const char* kLockedBy = "Locked by: %1";
    static constexpr const char* kUnknownUser = "user %1";
    QString lockedBy = QString::fromUtf8(kLockedBy);
    QString unknownUser = QString::fromUtf8(kUnknownUser);
};

// A lock message followed by the line that names who holds the project (the
// user's name, or "user <id>" when the directory does not hold it); the
// message alone when nobody holds it.
QString WithLockHolder(const QString& text, int32_t holder, const QString& holderName,
                       const LockHolderTexts& texts = {});
