/*
 * Splits both texts at dots and compares them part by part, up to the length of the longer one;
 * the first part that differs decides.
 */
#include "app/VersionCompare.h"

#include <QStringList>
#include <algorithm>

namespace {
// A part past the end, or one that does not read as a number, gives 0; spaces around a part are
// ignored.
long long PartValue(const QStringList& parts, qsizetype i) {
    if (i >= parts.size())
        return 0;
    bool ok = false;
    const long long v = parts[i].trimmed().toLongLong(&ok);
    return ok ? v : 0;
}
} // namespace

int CompareVersions(const QString& a, const QString& b) {
    const QStringList pa = a.split(QLatin1Char('.'));
    const QStringList pb = b.split(QLatin1Char('.'));
    const qsizetype n = std::max(pa.size(), pb.size());
    for (qsizetype i = 0; i < n; ++i) {
        const long long va = PartValue(pa, i);
        const long long vb = PartValue(pb, i);
        if (va != vb)
            return va < vb ? -1 : 1;
    }
    return 0;
}
