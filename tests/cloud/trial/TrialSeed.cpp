/*
 * Seeds the emulator for the two-user trial: one branch, two users and the application record,
 * each written by Put into the branch's partition. It then writes the account file that is
 * encrypted with the pass phrase. Put deletes a row before inserting it again. The && chain stops
 * at the first Put that fails, and that Put has already printed its error.
 */
#include "TrialCloud.h"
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

bool Put(const char* table, const QString& rowKey, const std::vector<Property>& properties) {
    MyTable t;
    Emulator::Attach(t, true);
    t.SetTableName(QLatin1String(table));
    t.DeleteEntity(QLatin1String(TrialCloud::kBranchId), rowKey); // a seed run again starts afresh
    t.NewEntity(QLatin1String(TrialCloud::kBranchId), rowKey);
    for (const Property& p : properties) {
        // Only a QVariant holding an int goes to SetInt, so {"attivo", 1} is stored as a number; a
        // QStringLiteral value goes through SetString.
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
    if (!TrialCloud::Use(state)) {
        std::fprintf(stderr, "no emulator address in %s\n", qPrintable(state));
        return 1;
    }
    Emulator::CreateProgramTables(QLatin1String(TrialCloud::kContainer));

    const QString version = QString::fromUtf8(AppVersion::ReleaseText());
    const bool ok =
        Put("BRANCHES", QStringLiteral("AG0100001"), {{"cliente", QStringLiteral("North Fans")}}) &&
        Put("USERS", QStringLiteral("AG0100017"), {{"attivo", 1}, {"nomeutente", QStringLiteral("Anna")}}) &&
        Put("USERS", QStringLiteral("AG0100018"), {{"attivo", 1}, {"nomeutente", QStringLiteral("Bruno")}}) &&
        Put("APPLICATIONS", QStringLiteral("00001"), {{"Version", version}, {"ContatoreUnivoco", 1}});
    if (!ok)
        return 1;

    // Three CRLF-ended lines (account name, key and a third line) are encrypted as one block with
    // the pass phrase's UTF-8 bytes.
    const QByteArray plain = QByteArray(Emulator::kAccount) + "\r\n" + Emulator::kKey + "\r\nthird line\r\n";
    QFile f(QDir(dataFolder).filePath(QStringLiteral("azure.cfg")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(CryptWithPassPhrase(plain, passPhrase.toUtf8())) <= 0) {
        std::fprintf(stderr, "cannot write the account file in %s\n", qPrintable(dataFolder));
        return 1;
    }
    return 0;
}
