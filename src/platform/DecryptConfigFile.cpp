/*
 * Derives an RC4 key from the MD5 digest of a pass phrase and runs the stream over whole files
 * held in memory. DecryptConfigFile reads and decrypts; DecryptConfigFileTo also writes the result
 * to disk.
 */
#include "platform/DecryptConfigFile.h"

#include "platform/Md5.h"
#include "platform/Rc4.h"

#include <QFile>

QByteArray CryptWithPassPhrase(QByteArrayView data, QByteArrayView passPhrase) {
    // Works on a copy, leaving `data` unchanged. RC4 keeps the length, so the output is as long as
    // the input.
    QByteArray out(data.data(), data.size());
    QByteArray key = Md5::Digest(passPhrase);
    Rc4 rc4(key);
    // The local copy of the key is zeroed as soon as the cipher state has been built from it.
    key.fill('\0');
    rc4.Apply(out.data(), static_cast<std::size_t>(out.size()));
    return out;
}

bool DecryptConfigFile(const QString& sourcePath, QByteArrayView passPhrase, QByteArray& plain) {
    plain.clear();
    QFile in(sourcePath);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = in.size();
    // The size is checked before readAll, so an oversized file is refused without being loaded.
    if (size < 0 || size > kMaxEncryptedFileSize)
        return false;
    QByteArray cipher = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    plain = CryptWithPassPhrase(cipher, passPhrase);
    return true;
}

bool DecryptConfigFileTo(const QString& sourcePath, const QString& destinationPath,
                         QByteArrayView passPhrase) {
    QByteArray plain;
    if (!DecryptConfigFile(sourcePath, passPhrase, plain))
        return false;
    QFile out(destinationPath);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool ok = out.write(plain) == plain.size();
    out.close();
    // After a short write, the partial file is deleted once it has been closed.
    if (!ok)
        out.remove();
    return ok;
}
