#pragma once

#include "cloud/BlobClient.h"
#include "cloud/MyTable.h"

#include <QString>

// The storage emulator of the trial, read from <state>/azurite.env, and the
// published development account every client of the trial signs with.
struct TrialAccount {
    static constexpr const char* kAccount = "devstoreaccount1";
    static constexpr const char* kKey =
        "Eby8vdM02xNOcqFlqUwJPLlmEtlCDXJ1OUzFT50uSRZ6IFsuFq2UVErCz4I6tq/K1SZFPTOtr/KBHBeksoGMGw==";
    // The branch of the demo catalogue's main configuration (COMPANY=1).
    static constexpr const char* kBranchId = "00001";
    static constexpr const char* kContainer = "txp00001";

    int blobPort = 0;
    int tablePort = 0;

    static bool Load(const QString& state, TrialAccount& out);
    QString TableEndpoint() const;
    QString BlobEndpoint() const;
    void Attach(TableClient& table) const;
    void Attach(BlobClient& blob) const;
};
