/*
 * Turns the quick-access entries into text and back: each entry becomes "id:shown" with shown as 1
 * or 0, joined by commas, so id 5 shown and id 7 hidden give "5:1,7:0". Decode replaces out only
 * when the whole text parses.
 */
#include "frame/QuickAccessState.h"

#include <QStringList>

namespace QuickAccessState {

QString Encode(const std::vector<QuickAccessEntry>& entries) {
    QStringList parts;
    for (const QuickAccessEntry& e : entries)
        parts << QStringLiteral("%1:%2").arg(e.id).arg(e.visible ? 1 : 0);
    return parts.join(QLatin1Char(','));
}

bool Decode(const QString& text, const std::function<bool(int)>& isKnown,
            std::vector<QuickAccessEntry>& out) {
    if (text.trimmed().isEmpty())
        return false;
    std::vector<QuickAccessEntry> entries;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList pair = part.split(QLatin1Char(':'));
        bool idOk = false, shownOk = false;
        const int id = pair.value(0).trimmed().toInt(&idOk);
        const int shown = pair.value(1).trimmed().toInt(&shownOk);
        // Any malformed part, such as "5", "x:1" or "5:2", rejects the whole text and leaves out
        // unchanged.
        if (pair.size() != 2 || !idOk || !shownOk || (shown != 0 && shown != 1))
            return false;
        // A command this version no longer has is dropped, not shown dead.
        if (!isKnown(id))
            continue;
        // Only the first entry of a repeated id is kept, so "5:1,5:0" gives one shown entry.
        bool duplicate = false;
        for (const QuickAccessEntry& e : entries)
            duplicate = duplicate || e.id == id;
        if (!duplicate)
            entries.push_back({id, shown == 1});
    }
    out = std::move(entries);
    return true;
}

} // namespace QuickAccessState
