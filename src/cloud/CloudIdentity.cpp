#include "cloud/CloudIdentity.h"

#include "platform/Format.h"
#include "platform/Settings.h"

namespace {
const QString kOptions = QStringLiteral("Options");
}

CloudIdentity CloudIdentity::FromSettings(const Settings& settings) {
    CloudIdentity identity;
    identity.agency =
        settings.GetProfileString(kOptions, QStringLiteral("AGENZIA"), QString::fromLatin1(kDefaultAgency));
    identity.userId = settings.GetProfileInt(kOptions, QStringLiteral("IDUTENTE"), kNoUser);
    return identity;
}

QString CloudIdentity::UserCode() const {
    return QString::fromStdString(StrFormat("%s%05d", agency.toUtf8().constData(), userId));
}

bool SeesAllAgencies(const Settings& settings) {
    if (settings.GetProfileInt(kOptions, QStringLiteral("OPSECT"), 0) == 1)
        return true;
    // A negative value read as unsigned is very large, as the registry's DWORD was.
    const auto internal =
        static_cast<uint32_t>(settings.GetProfileInt(kOptions, QStringLiteral("USOINTERNO"), 0));
    return internal >= 10;
}
