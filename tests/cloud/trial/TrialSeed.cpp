#include "TrialAccount.h"
#include "TrialCommands.h"

#include "app/AppVersion.h"
#include "platform/DecryptConfigFile.h"

#include <QDir>
#include <QFile>
#include <QVariant>

#include <cstdio>

namespace {

struct Property {
    const char* name;
    QVariant value;
};

bool Put(const TrialAccount& account, const char* table, const QString& rowKey,
         const std::vector<Property>& properties) {
    MyTable t;
    account.Attach(t);
    t.SetTableName(QLatin1String(table));
    t.DeleteEntity(QLatin1String(TrialAccount::kBranchId), rowKey); // a seed run again starts afresh
    t.NewEntity(QLatin1String(TrialAccount::kBranchId), rowKey);
    for (const Property& p : properties) {
        if (p.value.typeId() == QMetaType::Int)
            t.SetInt(p.name, p.value.toInt());
        else
            t.SetString(p.name, p.value.toString());
    }
    if (t.InsertWrittenEntity() == 0)
        return true;
    std::fprintf(stderr, "%s %s: %s\n", table, qPrintable(rowKey), qPrintable(t.LastError()));
    return false;
}

} // namespace

int TrialCommands::Seed(const QString& state, const QString& dataFolder, const QString& passPhrase) {
    TrialAccount account;
    if (!TrialAccount::Load(state, account)) {
        std::fprintf(stderr, "no emulator address in %s\n", qPrintable(state));
        return 1;
    }
    MyTable admin;
    account.Attach(admin);
    for (const char* t :
         {"REMOTEOFFERCTA", "STATUSIDREMOTEOFFER", "USERS", "BRANCHES", "APPLICATIONS", "LOGIN"})
        admin.CreateTable(QLatin1String(t)); // 409 when it is there already
    BlobClient blob;
    account.Attach(blob);
    blob.SetContainer(QLatin1String(TrialAccount::kContainer));
    blob.CreateContainer();

    const QString version = QString::fromUtf8(AppVersion::ReleaseText());
    const bool ok =
        Put(account, "BRANCHES", QStringLiteral("AG0100001"), {{"cliente", QStringLiteral("North Fans")}}) &&
        Put(account, "USERS", QStringLiteral("AG0100017"),
            {{"attivo", 1}, {"nomeutente", QStringLiteral("Anna")}}) &&
        Put(account, "USERS", QStringLiteral("AG0100018"),
            {{"attivo", 1}, {"nomeutente", QStringLiteral("Bruno")}}) &&
        Put(account, "APPLICATIONS", QStringLiteral("00001"),
            {{"Version", version}, {"ContatoreUnivoco", 1}});
    if (!ok)
        return 1;

    const QByteArray plain =
        QByteArray(TrialAccount::kAccount) + "\r\n" + TrialAccount::kKey + "\r\nthird line\r\n";
    QFile f(QDir(dataFolder).filePath(QStringLiteral("azure.cfg")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(CryptWithPassPhrase(plain, passPhrase.toUtf8())) <= 0) {
        std::fprintf(stderr, "cannot write the account file in %s\n", qPrintable(dataFolder));
        return 1;
    }
    return 0;
}
