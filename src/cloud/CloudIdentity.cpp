#include "cloud/CloudIdentity.h"

#include "platform/Format.h"

CloudIdentity CloudIdentity::FromSettings(const Settings& settings) {
    CloudIdentity identity;
    identity.agency = ProfileKeys::kAgency.Get(settings);
    identity.userId = ProfileKeys::kUserId.Get(settings);
    return identity;
}

QString CloudIdentity::UserCode() const {
    return QString::fromStdString(StrFormat("%s%05d", agency.toUtf8().constData(), userId));
}

bool SeesAllAgencies(const Settings& settings) {
    if (ProfileKeys::kSeesAllAgencies.Get(settings) == 1)
        return true;
    // A negative value read as unsigned is very large, as the registry's DWORD was.
    const auto internal = static_cast<uint32_t>(ProfileKeys::kInternalUse.Get(settings));
    return internal >= 10;
}
