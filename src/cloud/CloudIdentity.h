#pragma once

#include "platform/ProfileKeys.h"

#include <QString>
#include <cstdint>

// The signed-in user as the settings name it (ProfileKeys::kAgency and
// ProfileKeys::kUserId, where nobody is -1).
struct CloudIdentity {
    static constexpr const char* kDefaultAgency = ProfileKeys::kAgency.DefaultLiteral();
    static constexpr int32_t kNoUser = ProfileKeys::kUserId.DefaultLiteral();

    QString agency = QString::fromLatin1(kDefaultAgency);
    int32_t userId = kNoUser;

    static CloudIdentity FromSettings(const Settings& settings);
    // The user code: agency followed by the user id written "%05d".
    QString UserCode() const;
};

// Whether the user may look at every agency: ProfileKeys::kSeesAllAgencies
// is 1, or ProfileKeys::kInternalUse, read as an unsigned number, is 10 or
// more.
bool SeesAllAgencies(const Settings& settings);
