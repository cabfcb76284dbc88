#pragma once

#include <QString>
#include <cstdint>

class Settings;

// The signed-in user as the settings name it, read in one place with one
// default each: agency "Options" "AGENZIA" ("0000") and user id "Options"
// "IDUTENTE" (-1, nobody).
struct CloudIdentity {
    static constexpr const char* kDefaultAgency = "0000";
    static constexpr int32_t kNoUser = -1;

    QString agency = QString::fromLatin1(kDefaultAgency);
    int32_t userId = kNoUser;

    static CloudIdentity FromSettings(const Settings& settings);
    // The user code: agency followed by the user id written "%05d".
    QString UserCode() const;
};

// Whether the user may look at every agency: "Options" "OPSECT" is 1, or
// "Options" "USOINTERNO", read as an unsigned number, is 10 or more.
bool SeesAllAgencies(const Settings& settings);
