#include "frame/FrameCloud.h"

#include "platform/Format.h"

bool IsBlobNotFound(const QString& errorText) {
    return errorText.contains(QLatin1String("The specified blob does not exist.")) ||
           errorText.contains(QLatin1String("BlobNotFound"));
}

bool FrameCloud::LastFailureIsBlobNotFound() const {
    return IsBlobNotFound(LastError());
}
