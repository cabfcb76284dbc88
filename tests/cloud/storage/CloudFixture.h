/*
 * Gives each test a temporary working folder holding an encrypted account file, a random branch
 * whose program tables exist on the emulator, and a manager connected with those settings and set
 * to that branch. SetUp must run before any helper, since Settings, NewManager and the readers use
 * m_dir, m_branch and m_cloud. Other helpers write and read local files, build project records and
 * their keys, and read entities, blobs and status rows through clients of their own, so checks see
 * what the service stored and not the manager's state.
 */
#pragma once

#include "Emulator.h"

#include "cloud/CloudManager.h"
#include "platform/DecryptConfigFile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <memory>

// A cloud manager connected to the emulator through an encrypted account
// file, on a branch of its own (tests run in parallel on one emulator).
class CloudFixture : public ::testing::Test {
protected:
    static constexpr const char* kPhrase = "test pass phrase of the account file";

    void SetUp() override {
        REQUIRE_EMULATOR();
        ASSERT_TRUE(m_dir.isValid());
        WriteAccountFile(QLatin1String(Emulator::kKey));
        // bounded(89999) gives 0 to 89998, so the branch lies in 10000..99998 and its id is always
        // five digits; a random branch keeps parallel tests apart.
        m_branch = 10000 + static_cast<int>(QRandomGenerator::global()->bounded(89999));
        Emulator::CreateProgramTables(QStringLiteral("txp%1").arg(m_branch));
        m_cloud = NewManager();
    }

    void WriteAccountFile(const QString& key, const QByteArray& phrase = kPhrase) {
        // Account name, key and a third line, each ending in CRLF, are encrypted with the phrase,
        // so Connect has to decrypt the file; tests call this again with another key to replace
        // what SetUp wrote.
        const QByteArray plain =
            QByteArray(Emulator::kAccount) + "\r\n" + key.toLatin1() + "\r\nthird line\r\n";
        QFile f(m_dir.filePath(QStringLiteral("azure.cfg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(CryptWithPassPhrase(plain, phrase));
    }

    // Built anew on each call, so a test can change endpoints, phrase or timeout on its copy
    // without touching the fixture.
    CloudConnectSettings Settings(int timeoutSeconds = 10) const {
        CloudConnectSettings s;
        s.workingFolder = m_dir.path();
        s.passPhrase = kPhrase;
        s.tableEndpoint = Emulator::Get().TableEndpoint();
        s.blobEndpoint = Emulator::Get().BlobEndpoint();
        s.timeoutSeconds = timeoutSeconds;
        return s;
    }

    std::unique_ptr<Joined<CCloudManager>> NewManager() {
        auto m = std::make_unique<Joined<CCloudManager>>();
        // EXPECT rather than ASSERT returns the manager even when connecting fails, with the last
        // error shown.
        EXPECT_TRUE(m->Connect(false, Settings())) << m->LastError().toStdString();
        EXPECT_TRUE(m->SetBranch(m_branch));
        return m;
    }

    QString Local(const char* name, const QByteArray& content) const {
        const QString path = m_dir.filePath(QLatin1String(name));
        QFile f(path);
        // The open result is not checked; the path is returned either way.
        f.open(QIODevice::WriteOnly);
        f.write(content);
        return path;
    }

    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<none>");
    }

    static RemoteProjectInfo Project(const char* agency, int user, int year, int number,
                                     const QString& customer = {}, const QString& reference = {}) {
        RemoteProjectInfo p;
        p.AgencyCode = QLatin1String(agency);
        p.UserId = user;
        // The user is also lock holder and last user, and the offer id is fixed at 1, so KeyOf
        // depends only on agency, user, year and number.
        p.LockHolder = user;
        p.LastUser = user;
        p.Year = year;
        p.ProjectNumber = number;
        p.OfferId = 1;
        p.Customer = customer;
        p.Reference = reference;
        p.OfferNumberText = QString::number(number);
        p.OfferDate = COleDateTime::GetCurrentTime();
        return p;
    }

    static QString KeyOf(const RemoteProjectInfo& p) {
        return RemoteProjectKey(p.AgencyCode, p.UserId, p.Year, p.ProjectNumber, p.OfferId);
    }

    // The stored entity of a project as a fresh reader sees it; false when
    // there is none.
    bool ReadEntity(const QString& key, RemoteProjectInfo& out) {
        TableProjects t;
        Emulator::Attach(t, true);
        if (t.GetEntity(m_cloud->BranchId(), key) != 0)
            return false;
        t.ReadSelectedProject(out);
        return true;
    }

    std::vector<QString> Blobs() {
        MyBlob blob;
        Emulator::Attach(blob, false);
        blob.SetContainer(m_cloud->Container());
        std::vector<QString> names;
        EXPECT_EQ(blob.ListBlobs(names), 0) << blob.LastError().toStdString();
        return names;
    }

    // The status messages written on this branch so far, sorted.
    QStringList StatusMessages() {
        // Joining the manager's status threads first lets the query see each message sent so far.
        m_cloud->JoinStatusThreads();
        MyTable t;
        Emulator::Attach(t, true);
        t.SetTableName("STATUSIDREMOTEOFFER");
        t.m_strPartitionKey = m_cloud->BranchId();
        const int n =
            t.Query(QStringLiteral("QueryString=$filter=PartitionKey eq '%1'").arg(m_cloud->BranchId()));
        EXPECT_GE(n, 0) << t.m_strError.toStdString();
        QStringList messages;
        // A negative count from a failed query skips the loop and gives an empty list.
        for (int i = 0; i < n; ++i) {
            t.SelectEntity(static_cast<short>(i));
            QString m;
            t.GetString("messaggio", m);
            messages << m;
        }
        // Sorted so tests compare by position whatever order the threads wrote in.
        messages.sort();
        return messages;
    }

    QTemporaryDir m_dir;
    int m_branch = 0;
    std::unique_ptr<Joined<CCloudManager>> m_cloud;
};
