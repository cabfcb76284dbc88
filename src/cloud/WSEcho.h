#pragma once

#include <QString>
#include <cstdint>

// The project-number counter client. The counter service is not part of
// this build yet: a client answers every request as a service that cannot
// be reached (-1), so callers take their no-counter path.
class CWSEcho {
public:
    CWSEcho(int32_t clientAppId, const QString& address);
    CWSEcho(const CWSEcho&) = delete;
    CWSEcho& operator=(const CWSEcho&) = delete;

    // The next counter value of the year; negative when no answer came.
    int32_t GetCounter(int32_t year);
    // The text of the service address file this client was built from.
    const QString& AddressText() const { return m_strAddress; }
    int32_t ClientAppId() const { return m_nClientAppId; }

private:
    int32_t m_nClientAppId;
    QString m_strAddress;
};

// The client application id of the main counter client.
int32_t GetCounterClientId();
