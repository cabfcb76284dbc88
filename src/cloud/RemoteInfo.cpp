/*
 * Builds the fixed-width cloud key of a shared project, splits such a key back into its parts, and
 * adds the lock-holder line to a lock message.
 */
#include "cloud/RemoteInfo.h"

#include "cloud/MyTable.h"
#include "platform/Format.h"

QString RemoteProjectKey(const QString& agency, int32_t user, int32_t year, int32_t number, int32_t offerId) {
    // The widths are minimums. For example, agency "AB12", user 7, year 2024, number 15 and offer
    // 3 give "AB12" + "00007" + "2024" + "000015" + "0000003".
    return QFormat("%s%05d%04d%06d%07d", agency.toUtf8().constData(), user, year, number, offerId);
}

namespace {

int32_t Part(const QString& key, int from, int length) {
    // If the key is shorter than the slice, mid yields a short or empty text, and LeadingInt reads
    // an empty text as 0.
    return LeadingInt(key.mid(from, length).toLatin1());
}

} // namespace

RemoteKeyParts SplitRemoteKey(const QString& key) {
    RemoteKeyParts p;
    p.agency = key.left(4);
    p.user = Part(key, 4, 5);
    p.year = Part(key, 9, 4);
    p.number = Part(key, 13, 6);
    p.offerId = Part(key, 19, 7);
    return p;
}

QString WithLockHolder(const QString& text, int32_t holder, const QString& holderName,
                       const LockHolderTexts& texts) {
    if (!IsLockHolder(holder))
        return text;
    // An empty name falls back to the id. For example, holder 12 with no name gives "user 12".
    const QString name = holderName.isEmpty() ? texts.unknownUser.arg(holder) : holderName;
    return text + QStringLiteral("\n") + texts.lockedBy.arg(name);
}
