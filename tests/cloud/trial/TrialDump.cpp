/*
 * Prints what the trial's emulator holds for the branch: the entities of REMOTEOFFERCTA, the blob
 * names in the branch's container, then the entities of STATUSIDREMOTEOFFER. TrialCloud::Use runs
 * first, so Emulator is pointed at the state folder's address file before any client is attached.
 */
#include "TrialCloud.h"
#include "TrialCommands.h"

#include <QStringList>

#include <cstdio>

namespace {

// Every entity of the branch in one table, a line each: row key, then its
// properties as name=value (the time stamp left out).
void PrintTable(const char* table) {
    MyTable t;
    Emulator::Attach(t, true);
    t.SetTableName(QLatin1String(table));
    t.m_strPartitionKey = QLatin1String(TrialCloud::kBranchId);
    // The filter keeps the query to the branch's partition. n is taken as the entity count, and a
    // count of zero or below prints the header line and no rows.
    const int n =
        t.Query(QStringLiteral("QueryString=$filter=PartitionKey eq '%1'").arg(TrialCloud::kBranchId));
    std::printf("== %s: %d entities\n", table, n);
    for (int i = 0; i < n; ++i) {
        t.SelectEntity(static_cast<short>(i));
        QStringList fields;
        for (int p = 0; p < t.PropertyCount(); ++p) {
            const QString name = t.PropertyName(p);
            // The partition key is the same on every row because of the filter, and the row key
            // already leads the line.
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
    if (!TrialCloud::Use(state)) {
        std::fprintf(stderr, "no emulator address in %s\n", qPrintable(state));
        return 1;
    }
    PrintTable("REMOTEOFFERCTA");
    BlobClient blob;
    Emulator::Attach(blob, false);
    blob.SetContainer(QLatin1String(TrialCloud::kContainer));
    std::vector<QString> names;
    // The count and the names are printed whatever rc is; a nonzero rc only adds the failure note,
    // and the exit status stays 0.
    const int rc = blob.ListBlobs(names);
    std::printf("== blobs in %s: %zu%s\n", TrialCloud::kContainer, names.size(),
                rc == 0 ? "" : " (listing failed)");
    for (const QString& name : names)
        std::printf("%s\n", qPrintable(name));
    PrintTable("STATUSIDREMOTEOFFER");
    return 0;
}
