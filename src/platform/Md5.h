#pragma once

#include <QByteArray>
#include <QByteArrayView>

// MD5 digest (16 bytes). Used only to derive the RC4 key of the encrypted
// files the maker ships, never as a security hash of its own.
class Md5 {
public:
    static QByteArray Digest(QByteArrayView data);
};
