#include "TrialAccount.h"
#include "TrialCommands.h"

#include <QStringList>

#include <cstdio>

namespace {

// Every entity of the branch in one table, a line each: row key, then its
// properties as name=value (the time stamp left out).
void PrintTable(const TrialAccount& account, const char* table) {
    MyTable t;
    account.Attach(t);
    t.SetTableName(QLatin1String(table));
    t.m_strPartitionKey = QLatin1String(TrialAccount::kBranchId);
    const int n =
        t.Query(QStringLiteral("QueryString=$filter=PartitionKey eq '%1'").arg(TrialAccount::kBranchId));
    std::printf("== %s: %d entities\n", table, n);
    for (int i = 0; i < n; ++i) {
        t.SelectEntity(static_cast<short>(i));
        QStringList fields;
        for (int p = 0; p < t.PropertyCount(); ++p) {
            const QString name = t.PropertyName(p);
            if (name == QLatin1String("Timestamp") || name == QLatin1String("PartitionKey") ||
                name == QLatin1String("RowKey"))
                continue;
            QString value;
            t.GetString(name.toUtf8(), value);
            fields << name + u'=' + value;
        }
        std::printf("%s  %s\n", qPrintable(t.RowKey()), qPrintable(fields.join(QLatin1String("  "))));
    }
}

} // namespace

int TrialCommands::Dump(const QString& state) {
    TrialAccount account;
    if (!TrialAccount::Load(state, account)) {
        std::fprintf(stderr, "no emulator address in %s\n", qPrintable(state));
        return 1;
    }
    PrintTable(account, "REMOTEOFFERCTA");
    BlobClient blob;
    account.Attach(blob);
    blob.SetContainer(QLatin1String(TrialAccount::kContainer));
    std::vector<QString> names;
    const int rc = blob.ListBlobs(names);
    std::printf("== blobs in %s: %zu%s\n", TrialAccount::kContainer, names.size(),
                rc == 0 ? "" : " (listing failed)");
    for (const QString& name : names)
        std::printf("%s\n", qPrintable(name));
    PrintTable(account, "STATUSIDREMOTEOFFER");
    return 0;
}
