/*
 * Reads the emulator's ports from azurite.env in a state directory. It points table and blob
 * clients at plain-HTTP loopback endpoints with the fixed account and key.
 */
#include "TrialAccount.h"

#include <QDir>
#include <QFile>

bool TrialAccount::Load(const QString& state, TrialAccount& out) {
    QFile f(QDir(state).filePath(QStringLiteral("azurite.env")));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // "TABLE_PORT=10002" gives 10002 after the 11-character prefix; a value that does not parse
    // becomes 0.
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith("BLOB_PORT="))
            out.blobPort = line.mid(10).toInt();
        else if (line.startsWith("TABLE_PORT="))
            out.tablePort = line.mid(11).toInt();
    }
    // Load succeeds only when both ports are positive; a missing line leaves out's previous value
    // in place.
    return out.blobPort > 0 && out.tablePort > 0;
}

QString TrialAccount::TableEndpoint() const {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(tablePort).arg(QLatin1String(kAccount));
}

QString TrialAccount::BlobEndpoint() const {
    return QStringLiteral("http://127.0.0.1:%1/%2").arg(blobPort).arg(QLatin1String(kAccount));
}

// Secure transport is turned off because the endpoint is plain http on 127.0.0.1.
void TrialAccount::Attach(TableClient& table) const {
    table.SetAccount(QLatin1String(kAccount));
    table.SetAccessKey(QLatin1String(kKey));
    table.SetSecureTransport(false);
    table.SetEndpoint(TableEndpoint());
}

void TrialAccount::Attach(BlobClient& blob) const {
    blob.SetAccount(QLatin1String(kAccount));
    blob.SetAccessKey(QLatin1String(kKey));
    blob.SetSecureTransport(false);
    blob.SetEndpoint(BlobEndpoint());
}
