#include "cloud/WSEcho.h"

CWSEcho::CWSEcho(int32_t clientAppId, const QString& address)
    : m_nClientAppId(clientAppId), m_strAddress(address) {}

int32_t CWSEcho::GetCounter(int32_t /*year*/) {
    return -1;
}

int32_t GetCounterClientId() {
    // No counter service is configured in this build.
    return -1;
}
