#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The maker's encrypted files (configuration files, brand logo and icon,
// fan-data workbook, service files) are RC4 streams keyed with the 16-byte MD5
// digest of a pass phrase, the form the original program's CryptoAPI calls
// produced. The pass phrase is passed as the bytes the original hashed (its
// Windows-1252 form); it is never logged.

// RC4 over `data` with the key derived from `passPhrase`. Encryption and
// decryption are the same operation.
QByteArray CryptWithPassPhrase(QByteArrayView data, QByteArrayView passPhrase);

// Reads `sourcePath` and decrypts it into `plain`, so no plain copy ever
// reaches the disk. Returns false (and leaves `plain` empty) when the file
// cannot be read or is larger than kMaxEncryptedFileSize. A wrong pass phrase
// is not detected here: the caller checks that the result looks like what it
// expects.
bool DecryptConfigFile(const QString& sourcePath, QByteArrayView passPhrase, QByteArray& plain);

// Decrypts `sourcePath` into the file `destinationPath`, created or truncated
// with owner-only permissions. Only for files that must exist on disk for
// another component (the brand logo and icon), and only into a private folder.
bool DecryptConfigFileTo(const QString& sourcePath, const QString& destinationPath,
                         QByteArrayView passPhrase);

// No encrypted file of the program comes near this; a larger one is refused
// instead of exhausting memory.
inline constexpr qint64 kMaxEncryptedFileSize = qint64(512) * 1024 * 1024;
