#include "frame/FrameCloud.h"

#include "platform/Format.h"

QString RemoteProjectKey(const QString& agency, int32_t user, int32_t year, int32_t number, int32_t offerId) {
    return QFormat("%s%05d%04d%06d%07d", agency.toUtf8().constData(), user, year, number, offerId);
}

bool IsBlobNotFound(const QString& errorText) {
    return errorText.contains(QLatin1String("The specified blob does not exist.")) ||
           errorText.contains(QLatin1String("BlobNotFound"));
}
