#pragma once

#include <QString>
#include <cstdint>

// What the start-up passes to the update service, in the service's order.
struct UpdateQuery {
    int32_t first = -1;
    int16_t updateType = -1;
    QString text;
    bool noCloud = false;
    int32_t company = -1;
    QString manufacturer;
    int32_t mode = 1; // 1 for the check, 0 for the follow-up call
    int32_t brandId = 1;
    QString programFile;
};

// The outside component that tells whether a newer program is published.
// It answers a status number: negative for an error; otherwise a sum of
// components (20000, 10000, 1000, 50) plus a remainder, see RunUpdateCheck.
class UpdateService {
public:
    virtual ~UpdateService() = default;
    virtual int32_t Query(const UpdateQuery& query) = 0;
};

// The service of a Linux installation: updates come from the system's
// package manager, so it always reports that no update is available.
class NoUpdateService : public UpdateService {
public:
    int32_t Query(const UpdateQuery&) override { return 0; }
};
