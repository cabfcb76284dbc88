// MD5 and RC4 against their published test vectors, and decryption of files
// that OpenSSL encrypted.
#include "platform/ConfigDefaults.h"
#include "platform/DecryptConfigFile.h"
#include "platform/Md5.h"
#include "platform/Rc4.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One RFC 1321 vector: the message as a C string and its digest as 32 lowercase hex characters,
// the same form toHex() produces.
struct Md5Case {
    const char* message;
    const char* digest;
};

// RFC 1321, appendix A.5.
const Md5Case kMd5Cases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

// Each message is hashed whole; the empty string checks the digest of zero bytes, and the 62- and
// 80-character messages push padding into a second 64-byte MD5 block.
TEST(Md5Test, Rfc1321Vectors) {
    for (const auto& c : kMd5Cases)
        EXPECT_EQ(Md5::Digest(QByteArray(c.message)).toHex(), QByteArray(c.digest)) << c.message;
}

// Key as hex, byte offset into the keystream, and the 16 keystream bytes expected at that offset
// as hex.
struct Rc4Case {
    const char* key;
    int offset;
    const char* stream;
};

// RFC 6229, section 2: keystream bytes at several offsets.
const Rc4Case kRc4Cases[] = {
    {"0102030405", 0, "b2396305f03dc027ccc3524a0a1118a8"},
    {"0102030405", 16, "6982944f18fc82d589c403a47a0d0919"},
    {"0102030405", 240, "28cb1132c96ce286421dcaadb8b69eae"},
    {"0102030405", 256, "1cfcf62b03eddb641d77dfcf7f8d8c93"},
    {"0102030405", 4080, "068326a2118416d21f9d04b2cd1ca050"},
    {"0102030405", 4096, "ff25b58995996707e51fbdf08b34d875"},
    {"0102030405060708090a0b0c0d0e0f10", 0, "9ac7cc9a609d1ef7b2932899cde41b97"},
    {"0102030405060708090a0b0c0d0e0f10", 16, "5248c4959014126a6e8a84f11d1a9e1c"},
    {"0102030405060708090a0b0c0d0e0f10", 1520, "b40110c4190b5622a96116b0017ed297"},
    {"0102030405060708090a0b0c0d0e0f10", 4096, "a36a4c301ae8ac13610ccbc12256cacc"},
    {"833222772a", 0, "80ad97bdc973df8a2e879e92a497efda"},
    {"833222772a", 4080, "6349d126a37afcba89794f9804914fdc"},
};

// XORing the keystream into zeros leaves the keystream itself. For offset 4096 the buffer is 4112
// bytes, holding stream bytes 0 to 4111, and mid(4096) yields the 16 that are compared. A fresh
// Rc4 for each case restarts the stream at byte 0.
TEST(Rc4Test, Rfc6229KeystreamAtOffsets) {
    for (const auto& c : kRc4Cases) {
        Rc4 rc4(QByteArray::fromHex(c.key));
        QByteArray zeros(c.offset + 16, '\0');
        rc4.Apply(zeros.data(), static_cast<std::size_t>(zeros.size()));
        EXPECT_EQ(zeros.mid(c.offset).toHex(), QByteArray(c.stream)) << c.key << " @" << c.offset;
    }
}

// Applying in steps must continue one keystream rather than restart it. The 3001 bytes go as 1000,
// 1000, 1000 and a final min(1000, 3001 - 3000) = 1 byte, and must equal a single pass over the
// whole buffer.
TEST(Rc4Test, BlockSizeDoesNotChangeTheStream) {
    const QByteArray key = QByteArray::fromHex("0102030405");
    QByteArray whole(3001, 'x'), pieces = whole;
    Rc4(key).Apply(whole.data(), static_cast<std::size_t>(whole.size()));
    Rc4 rc4(key);
    for (int at = 0; at < pieces.size(); at += 1000)
        rc4.Apply(pieces.data() + at,
                  static_cast<std::size_t>(std::min<qsizetype>(1000, pieces.size() - at)));
    EXPECT_EQ(whole, pieces);
}

// Returns an empty array when the file can't be opened, so callers tell a missing file by
// emptiness.
QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// tests/platform/data/openssl_fan.cfg was written by OpenSSL's RC4 with the
// MD5 of the built-in pass phrase as key (make_openssl_fixture.sh).
TEST(DecryptConfigFileTest, DecryptsFileEncryptedByOpenSsl) {
    // The fixture folder is built from a source-tree macro at compile time, so the test does not
    // depend on the working directory.
    const QString dir = QStringLiteral(BRISANTO_SOURCE_DIR "/tests/platform/data/");
    const QByteArray expected = ReadAll(dir + "openssl_fan.txt");
    // Stops a missing fixture from passing as an empty expected result.
    ASSERT_FALSE(expected.isEmpty());
    QByteArray plain;
    ASSERT_TRUE(DecryptConfigFile(dir + "openssl_fan.cfg", ConfigDefaults::kBuiltInPassPhrase, plain));
    EXPECT_EQ(plain, expected);
}

// Runs the openssl command-line tool with a raw hex key (-K) and -nosalt, so the output is the
// bare RC4 stream with no header. RC4 is in OpenSSL's legacy provider; naming the default provider
// as well keeps the standard algorithms loaded. Returns false if the process does not start, runs
// longer than 30 s, crashes or exits non-zero, and the caller turns that into a skip.
bool OpenSslRc4(const QString& in, const QString& out, const QByteArray& keyHex) {
    QProcess p;
    p.start("openssl", {"enc", "-rc4", "-K", QString::fromLatin1(keyHex), "-nosalt", "-provider", "legacy",
                        "-provider", "default", "-in", in, "-out", out});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Random data larger than one 1000-byte block, encrypted by OpenSSL at test
// time; skipped where OpenSSL offers no RC4.
TEST(DecryptConfigFileTest, RoundTripsThroughOpenSsl) {
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // 5003 bytes make five full 1000-byte blocks and a 3-byte tail.
    QByteArray data(5003, '\0');
    for (auto& b : data)
        b = static_cast<char>(QRandomGenerator::global()->bounded(256));
    const QString plainPath = tmp.filePath("plain.bin"), cipherPath = tmp.filePath("cipher.bin");
    QFile f(plainPath);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    const QByteArray phrase = "Wh\xe8re-\xe9tait";
    // OpenSSL gets the hex MD5 of the phrase as its key, while DecryptConfigFile gets the phrase
    // itself, so the round trip only matches if both derive the same key from the same bytes.
    if (!OpenSslRc4(plainPath, cipherPath, Md5::Digest(phrase).toHex()))
        GTEST_SKIP() << "openssl without RC4";
    QByteArray plain;
    ASSERT_TRUE(DecryptConfigFile(cipherPath, phrase, plain));
    EXPECT_EQ(plain, data);
    // RC4 is its own inverse, so encrypting the plain data with the phrase must reproduce
    // OpenSSL's cipher file byte for byte.
    EXPECT_EQ(CryptWithPassPhrase(data, phrase), ReadAll(cipherPath));
}

TEST(DecryptConfigFileTest, MissingSourceFails) {
    // Prefilled output shows that a failed decryption clears it rather than leaving old content
    // behind.
    QByteArray plain = "left over";
    EXPECT_FALSE(DecryptConfigFile("/nonexistent/fan.cfg", "x", plain));
    EXPECT_TRUE(plain.isEmpty());
}

TEST(DecryptConfigFileTest, DecryptToFileIsOwnerOnly) {
    QTemporaryDir tmp;
    const QString src = tmp.filePath("logo.cmp"), dst = tmp.filePath("logo.jpg");
    QFile f(src);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(CryptWithPassPhrase("picture bytes", "pp"));
    f.close();
    ASSERT_TRUE(DecryptConfigFileTo(src, dst, "pp"));
    EXPECT_EQ(ReadAll(dst), QByteArray("picture bytes"));
    // The mask keeps only the group-read and other-read bits, so a decrypted file readable by the
    // owner alone gives 0.
    EXPECT_EQ(QFile::permissions(dst) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
}

} // namespace
