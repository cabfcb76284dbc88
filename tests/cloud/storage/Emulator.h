#pragma once

#include "cloud/BlobClient.h"
#include "cloud/TableClient.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QUuid>
#include <gtest/gtest.h>

// The storage emulator started by the test run: its ports and the published
// development account.
struct Emulator {
    static constexpr const char* kAccount = "devstoreaccount1";
    static constexpr const char* kKey =
        "Eby8vdM02xNOcqFlqUwJPLlmEtlCDXJ1OUzFT50uSRZ6IFsuFq2UVErCz4I6tq/K1SZFPTOtr/KBHBeksoGMGw==";

    int blobPort = 0;
    int tablePort = 0;

    static const Emulator& Get() {
        static const Emulator e = Load();
        return e;
    }

    QString TableEndpoint() const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(tablePort).arg(kAccount); }
    QString BlobEndpoint() const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(blobPort).arg(kAccount); }

    // Points a client at the emulator (plain http on loopback).
    template <class Client>
    static void Attach(Client& c, bool table, const QString& key = QLatin1String(kKey)) {
        const Emulator& e = Get();
        c.SetAccount(QLatin1String(kAccount));
        c.SetAccessKey(key);
        c.SetSecureTransport(false);
        c.SetEndpoint(table ? e.TableEndpoint() : e.BlobEndpoint());
    }

    // The tables the program reads and a blob container; a table or
    // container that is there already (409) stays as it is.
    static void CreateProgramTables(const QString& container) {
        TableClient admin;
        Attach(admin, true);
        for (const char* t :
             {"REMOTEOFFERCTA", "STATUSIDREMOTEOFFER", "USERS", "BRANCHES", "APPLICATIONS", "LOGIN"})
            admin.CreateTable(QLatin1String(t));
        BlobClient blob;
        Attach(blob, false);
        blob.SetContainer(container);
        blob.CreateContainer();
    }

    // A name no other test uses: tests run in parallel against one emulator.
    static QString Unique(const char* prefix) {
        return QLatin1String(prefix) + QUuid::createUuid().toString(QUuid::Id128).left(12);
    }

private:
    static Emulator Load() {
        Emulator e;
        QByteArray path = qgetenv("BRISANTO_AZURITE_ENV");
#ifdef BRISANTO_AZURITE_ENV_FILE
        // The build's own emulator, also for a test program run outside ctest.
        if (path.isEmpty())
            path = BRISANTO_AZURITE_ENV_FILE;
#endif
        QFile f(QString::fromLocal8Bit(path));
        if (path.isEmpty() || !f.open(QIODevice::ReadOnly))
            return e;
        for (const QByteArray& line : f.readAll().split('\n')) {
            if (line.startsWith("BLOB_PORT="))
                e.blobPort = line.mid(10).toInt();
            else if (line.startsWith("TABLE_PORT="))
                e.tablePort = line.mid(11).toInt();
        }
        return e;
    }
};

// Fails the test at once when the emulator is not there: these tests need
// the real peer, they are never skipped silently.
#define REQUIRE_EMULATOR()                                                                                    \
    ASSERT_TRUE(Emulator::Get().tablePort > 0 && Emulator::Get().blobPort > 0)                                \
        << "storage emulator not running (BRISANTO_AZURITE_ENV); run the tests through ctest"
