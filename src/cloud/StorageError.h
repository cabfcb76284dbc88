#pragma once

#include <QByteArray>
#include <QString>

// The error of a storage service reply: its code ("BlobNotFound",
// "ResourceNotFound", "AuthenticationFailed", ...) and the first line of its
// message ("The specified blob does not exist."). The body is the service's
// JSON (Table service) or XML (Blob service) error document; a body that is
// neither, empty or hostile leaves the fields empty.
struct StorageError {
    QString code;
    QString message;

    static StorageError FromBody(const QByteArray& body);
    // The text shown to the user: the message, else the code, else the
    // HTTP status line.
    static QString Text(const QByteArray& body, const QByteArray& codeHeader, long status);
};
