/*
 * Tests the blob and table storage clients. It covers a round trip through an emulator container
 * and its error cases, container-name rules and authentication. It also covers transport failures
 * against local sockets that are closed, silent or unresolvable, and a refused insecure endpoint.
 * Calls return 0 on success and otherwise an HTTP status or an error constant, with the text in
 * LastError. Query returns -1 and puts the code in LastErrorCode.
 */
#include "Emulator.h"

#include "cloud/MyBlob.h"
#include "cloud/MyTable.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <thread>

namespace {

// A failed read returns a marker instead of empty bytes, so it cannot match expected content by
// accident.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void Write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // A failed ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class BlobStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only this fixture needs the emulator; the StorageTransportTest cases below use local
        // sockets instead.
        REQUIRE_EMULATOR();
        ASSERT_TRUE(m_dir.isValid());
        Emulator::Attach(m_blob, false);
        // A unique name keeps tests from sharing a container, and it is lowered because names with
        // capitals are refused.
        ASSERT_EQ(m_blob.SetContainer(Emulator::Unique("txp").toLower()), 0);
        ASSERT_EQ(m_blob.CreateContainer(), 0) << m_blob.LastError().toStdString();
    }
    QString Path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

    QTemporaryDir m_dir;
    MyBlob m_blob;
};

TEST_F(BlobStorageTest, PutGetDeleteRoundTrip) {
    QByteArray content;
    for (int i = 0; i < 300000; ++i)
        content.append(static_cast<char>(i * 7 % 256)); // zero bytes and every value
    Write(Path("project.txp"), content);
    m_blob.SetLocalFile(Path("project.txp"));
    ASSERT_EQ(m_blob.PutBlob(QStringLiteral("01000010020240000123")), 0) << m_blob.LastError().toStdString();

    m_blob.SetLocalFile(Path("back.txp"));
    // Overwrite lets the later GetBlob calls replace back.txp.
    m_blob.SetOverwrite(true);
    ASSERT_EQ(m_blob.GetBlob(QStringLiteral("01000010020240000123")), 0) << m_blob.LastError().toStdString();
    EXPECT_EQ(ReadAll(Path("back.txp")), content);

    // A second put replaces the blob.
    Write(Path("project.txp"), "short");
    m_blob.SetLocalFile(Path("project.txp"));
    ASSERT_EQ(m_blob.PutBlob(QStringLiteral("01000010020240000123")), 0);
    m_blob.SetLocalFile(Path("back.txp"));
    ASSERT_EQ(m_blob.GetBlob(QStringLiteral("01000010020240000123")), 0);
    EXPECT_EQ(ReadAll(Path("back.txp")), "short");

    ASSERT_EQ(m_blob.DeleteBlob(QStringLiteral("01000010020240000123")), 0)
        << m_blob.LastError().toStdString();
    // Once deleted, the blob reads as 404 like any missing blob.
    EXPECT_EQ(m_blob.GetBlob(QStringLiteral("01000010020240000123")), 404);
    EXPECT_EQ(ReadAll(Path("back.txp")), "short") << "a failed download leaves the local file alone";
}

TEST_F(BlobStorageTest, MissingBlobReportsTheServiceText) {
    m_blob.SetLocalFile(Path("none.txp"));
    m_blob.SetOverwrite(true);
    EXPECT_EQ(m_blob.GetBlob(QStringLiteral("nothing-here")), 404);
    EXPECT_EQ(m_blob.LastError(), QStringLiteral("The specified blob does not exist."));
    // The client keeps both the service's message and its error code.
    EXPECT_EQ(m_blob.LastServiceCode(), QStringLiteral("BlobNotFound"));
    // A failed download creates no local file.
    EXPECT_FALSE(QFile::exists(Path("none.txp")));
    EXPECT_EQ(m_blob.DeleteBlob(QStringLiteral("nothing-here")), 404);
}

TEST_F(BlobStorageTest, OverwriteOffKeepsAnExistingLocalFile) {
    Write(Path("a.txp"), "remote");
    m_blob.SetLocalFile(Path("a.txp"));
    ASSERT_EQ(m_blob.PutBlob(QStringLiteral("b1")), 0);
    Write(Path("local.txp"), "local");
    m_blob.SetLocalFile(Path("local.txp"));
    m_blob.SetOverwrite(false);
    // With overwrite off, an existing target is refused with kErrFile and left untouched.
    EXPECT_EQ(m_blob.GetBlob(QStringLiteral("b1")), StorageClientBase::kErrFile);
    EXPECT_EQ(ReadAll(Path("local.txp")), "local");
}

TEST_F(BlobStorageTest, MissingLocalFileIsRefusedBeforeAnyRequest) {
    m_blob.SetLocalFile(Path("absent.txp"));
    // The refusal is the client's own kErrFile, not an HTTP status.
    EXPECT_EQ(m_blob.PutBlob(QStringLiteral("b2")), StorageClientBase::kErrFile);
}

TEST_F(BlobStorageTest, ContainerNamesAreChecked) {
    MyBlob b;
    EXPECT_EQ(b.SetContainer(QStringLiteral("txp00012")), 0);
    EXPECT_EQ(b.SetContainer(QStringLiteral("txp-0001")), 0);
    // Refused: capitals, fewer than three characters, two dashes in a row, a dash at either end,
    // and an underscore.
    for (const char* bad : {"TXP00012", "tx", "txp--1", "-txp", "txp_1", "txp-"})
        EXPECT_EQ(b.SetContainer(QLatin1String(bad)), StorageClientBase::kErrInvalidName) << bad;
    EXPECT_EQ(b.Container(), QStringLiteral("txp-0001")) << "a refused name leaves the last one";
}

TEST_F(BlobStorageTest, AWrongKeyFailsAuthentication) {
    MyBlob wrong;
    // This key differs from the account's, so the signature check fails with 403.
    Emulator::Attach(wrong, false, QStringLiteral("d3Jvbmcga2V5IGZvciB0aGUgYWNjb3VudA=="));
    ASSERT_EQ(wrong.SetContainer(m_blob.Container()), 0);
    Write(Path("x.txp"), "x");
    wrong.SetLocalFile(Path("x.txp"));
    EXPECT_EQ(wrong.PutBlob(QStringLiteral("x")), 403);
    EXPECT_TRUE(wrong.LastError().contains(QStringLiteral("authenticate")))
        << wrong.LastError().toStdString();
}

TEST(StorageTransportTest, SecureTransportRefusesAPlainEndpoint) {
    MyTable t{QLatin1String(Emulator::kAccount), QLatin1String(Emulator::kKey)};
    t.SetEndpoint(QStringLiteral("http://127.0.0.1:1/devstoreaccount1"));
    t.m_strPartitionKey = QStringLiteral("00012");
    ASSERT_EQ(t.SetTableName(QStringLiteral("USERS")), 0);
    // With secure transport left as constructed, an http endpoint is refused with -1 before any
    // connection.
    EXPECT_EQ(t.Query(QStringLiteral("QueryString=$filter=PartitionKey eq '00012'")), -1);
    EXPECT_EQ(t.LastErrorCode(), StorageClientBase::kErrInsecureEndpoint);
    EXPECT_TRUE(t.m_strError.startsWith(QStringLiteral("Error [20003]: ")));
}

TEST(StorageTransportTest, UnknownSettingsAndWeakProtocolsAreRefused) {
    MyTable t;
    // Only known settings and accepted protocol versions are taken; a zero timeout is a bad value.
    EXPECT_EQ(t.Config(QStringLiteral("SSLEnabledProtocols=TLS1.2")), 0);
    EXPECT_EQ(t.Config(QStringLiteral("SSLEnabledProtocols=TLS1.0")), StorageClientBase::kErrBadValue);
    EXPECT_EQ(t.Config(QStringLiteral("Frobnicate=1")), StorageClientBase::kErrUnknownSetting);
    EXPECT_EQ(t.Config(QStringLiteral("Timeout=0")), StorageClientBase::kErrBadValue);
}

TEST(StorageTransportTest, ClosedPortIsARefusedConnection) {
    // A port that was free a moment ago: nothing listens there.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 port = probe.serverPort();
    // Closing frees the port, so nothing listens there when the tables are listed.
    probe.close();
    MyTable t{QLatin1String(Emulator::kAccount), QLatin1String(Emulator::kKey)};
    t.SetSecureTransport(false);
    t.SetEndpoint(QStringLiteral("http://127.0.0.1:%1/devstoreaccount1").arg(port));
    ASSERT_EQ(t.ListTables(), HttpTransport::kErrRefused);
    EXPECT_TRUE(t.LastError().startsWith(QStringLiteral("Connection refused")));
}

TEST(StorageTransportTest, UnresolvableHostIsHostNotFound) {
    MyBlob b;
    b.SetAccount(QStringLiteral("devstoreaccount1"));
    b.SetAccessKey(QLatin1String(Emulator::kKey));
    b.SetSecureTransport(false);
    ASSERT_EQ(b.Config(QStringLiteral("Timeout=5")), 0);
    // .invalid is a reserved top-level name that never resolves.
    b.SetEndpoint(QStringLiteral("http://storage.brisanto.invalid/devstoreaccount1"));
    ASSERT_EQ(b.SetContainer(QStringLiteral("txp00012")), 0);
    const int err = b.DeleteBlob(QStringLiteral("x"));
    // Without a name server the lookup may also run out of time.
    EXPECT_TRUE(err == HttpTransport::kErrHostNotFound || err == HttpTransport::kErrTimedOut) << err;
    EXPECT_TRUE(b.LastError().contains(QStringLiteral("Host not found")) ||
                b.LastError().contains(QStringLiteral("Connection timed out")))
        << b.LastError().toStdString();
}

TEST(StorageTransportTest, SilentServerTimesOutAtTheSetLimit) {
    // Accepts the connection and never answers.
    QTcpServer silent;
    // The listening socket lets the connect complete, but nothing reads or answers.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    MyTable t{QLatin1String(Emulator::kAccount), QLatin1String(Emulator::kKey)};
    t.SetSecureTransport(false);
    t.SetEndpoint(QStringLiteral("http://127.0.0.1:%1/devstoreaccount1").arg(silent.serverPort()));
    // A one-second limit keeps the wait short; the error text carries the timed-out wording.
    ASSERT_EQ(t.Config(QStringLiteral("Timeout=1")), 0);
    ASSERT_EQ(t.SetTableName(QStringLiteral("REMOTEOFFERCTA")), 0);
    t.m_strPartitionKey = QStringLiteral("00012");
    EXPECT_EQ(t.Query(QStringLiteral("QueryString=$filter=PartitionKey eq '00012'")), -1);
    EXPECT_EQ(t.LastErrorCode(), HttpTransport::kErrTimedOut);
    EXPECT_TRUE(t.m_strError.startsWith(QStringLiteral("Error [10060]: Connection timed out")))
        << t.m_strError.toStdString();
}

} // namespace
