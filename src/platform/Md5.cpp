/*
 * Computes the MD5 digest through Qt's cryptographic hash class.
 */
#include "platform/Md5.h"

#include <QCryptographicHash>

QByteArray Md5::Digest(QByteArrayView data) {
    return QCryptographicHash::hash(data, QCryptographicHash::Md5);
}
