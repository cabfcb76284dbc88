// The configuration file reader: line grammar, section routing, the two text
// forms and the check that decrypted bytes are configuration text.
#include "platform/ConfigFile.h"
#include "platform/ConfigMaps.h"
#include "platform/DecryptConfigFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <string_view>

using namespace std::string_view_literals;

namespace {

class ConfigFileTest : public ::testing::Test {
protected:
    // ParseConfigText fills process-wide globals, so each test starts and ends with them emptied
    // to keep values from leaking between tests.
    void SetUp() override { ResetConfigMaps(); }
    void TearDown() override { ResetConfigMaps(); }
};

// Writes each QChar low byte first, optionally after the FF FE signature. A character beyond the
// BMP comes out as its two surrogate units.
QByteArray Utf16Le(const QString& text, bool signature) {
    QByteArray out;
    if (signature)
        out.append("\xFF\xFE", 2);
    for (QChar c : text) {
        out.append(static_cast<char>(c.unicode() & 0xFF));
        out.append(static_cast<char>(c.unicode() >> 8));
    }
    return out;
}

// BRANDCOMPANY becomes the number stored under the section name CFGBRAND; the other keys go to
// g_cfgStrings under "CFGBRAND_" plus the key.
const char* const kBrandText = "[CFGBRAND]\r\nBRANDCOMPANY=3\r\nREGKEY=Acme\r\nMANUFACTURER=Acme Fans\r\n";

TEST_F(ConfigFileTest, Utf16WithoutSignatureIsRead) {
    ParseConfigText(
        Utf16Le(QString::fromLatin1(kBrandText) + QString::fromUtf8("NOTE=Caff\u00e8\r\n"), false));
    EXPECT_EQ(g_cfgNumbers.value("CFGBRAND"), 3);
    EXPECT_EQ(g_cfgStrings.value("CFGBRAND_REGKEY"), "Acme");
    EXPECT_EQ(g_cfgStrings.value("CFGBRAND_MANUFACTURER"), "Acme Fans");
    EXPECT_EQ(g_cfgStrings.value("CFGBRAND_NOTE"), QString::fromUtf8("Caff\u00e8"));
}

TEST_F(ConfigFileTest, Utf16WithSignatureYieldsNoSections) {
    // The signature makes the bytes be read as 8-bit, so the zero byte after every character keeps
    // the section header from matching and nothing is stored.
    ParseConfigText(Utf16Le(QString::fromLatin1(kBrandText), true));
    EXPECT_FALSE(g_cfgNumbers.contains("CFGBRAND"));
    EXPECT_TRUE(g_cfgStrings.isEmpty());
}

TEST_F(ConfigFileTest, EightBitIsWindows1252) {
    // 0xE9 and 0xE80 map through Windows-1252 to é and €. CLOUD keys are stored bare, without a
    // section prefix.
    ParseConfigText(QByteArray("[CLOUD]\nNAME=Caf\xe9 \x80\n"));
    EXPECT_EQ(g_cfgStrings.value("NAME"), QString::fromUtf8("Caf\u00e9 \u20ac"));
}

struct LineCase {
    std::string_view text;
    const char* key;      // key looked up after the parse
    bool inStrings;       // g_cfgStrings, else g_cfgNumbers
    const char* expected; // text, or the number written as text
};

// Rules the cases show: a key keeps the whitespace before '=' but loses leading whitespace, while
// values are trimmed, and only the first '=' splits. Number values parse like atoi and are clamped
// to qint32, and CFGBRAND without BRANDCOMPANY counts as 1. Lines before any header go to
// g_cfgNumbers. A header needs only its opening '[' and is matched case-sensitively. A line
// without '=' stores an empty value, and a repeated key overwrites.
const LineCase kLineCases[] = {
    {"[CFGBRAND]\nREGKEY =X\n"sv, "CFGBRAND_REGKEY ", true, "X"},
    {"[CFGBRAND]\nBRANDCOMPANY=0\n"sv, "CFGBRAND", false, "0"},
    {"[CFGBRAND]\n"sv, "CFGBRAND", false, "1"},
    {"[CFGBRAND]\nBRANDCOMPANY= 12 units\n"sv, "CFGBRAND", false, "12"},
    {"[Options]\nUPDATEPROJECTSTATUS=1.9\n"sv, "UPDATEPROJECTSTATUS", false, "1"},
    {"[CLOUD]\nCOMPANY= 42 \r\n"sv, "COMPANY", true, "42"},
    {"[REMOTE]\nAGENZIA=AG01\n"sv, "AGENZIA", true, "AG01"},
    {"[CLOUD]\nK=V=W\n"sv, "K", true, "V=W"},
    {"[X]\nK=12=3\n"sv, "K", false, "12"},
    {"[X]\nK=V=W\n"sv, "K", false, "0"},
    {"[X]\nK=-7x\n"sv, "K", false, "-7"},
    {"[X]\nK=+8\n"sv, "K", false, "8"},
    {"[X]\nK=- 5\n"sv, "K", false, "0"},
    {"[X]\nK=99999999999\n"sv, "K", false, "2147483647"},
    {"[X]\nK=-99999999999\n"sv, "K", false, "-2147483648"},
    {"TOP=5\n[CLOUD]\n"sv, "TOP", false, "5"},
    {"[CLOUD] trailing words\nA=b\n"sv, "A", true, "b"},
    {"[CLOUD\nA=b\n"sv, "A", true, "b"},
    {"[cloud]\nA=4\n"sv, "A", false, "4"}, // section names are case-sensitive
    {"  \t[CLOUD]  \r\n\tA\t=\t b c \t\r\n"sv, "A\t", true, "b c"},
    {"[CLOUD]\nLONELY\n"sv, "LONELY", true, ""},
    {"[CLOUD]\nA=1\nA=2\n"sv, "A", true, "2"},
    {"[CLOUD]\nA=1"sv, "A", true, "1"}, // no final line feed
    {"[X]\n\n"sv, "", false, "0"},      // a blank line is a line with an empty key
    {"[CLOUD]\r\n\r\n"sv, "", true, ""},
    {"[CLOUD]\nA=1\0junk\nB=2\n"sv, "A", true, "1"}, // a NUL ends the line's text
};

TEST_F(ConfigFileTest, LineGrammarAndRouting) {
    for (const auto& c : kLineCases) {
        // Cases reuse keys such as A and K in the same globals, so each is parsed from empty maps.
        ResetConfigMaps();
        // The explicit length carries the embedded-NUL case to the parser instead of stopping at
        // the NUL.
        ParseConfigText(QByteArrayView(c.text.data(), qsizetype(c.text.size())));
        const QString what = QString::fromLatin1(c.text.data(), qsizetype(c.text.size()));
        if (c.inStrings) {
            ASSERT_TRUE(g_cfgStrings.contains(c.key)) << what.toStdString();
            EXPECT_EQ(g_cfgStrings.value(c.key), QString::fromUtf8(c.expected)) << what.toStdString();
        } else {
            ASSERT_TRUE(g_cfgNumbers.contains(c.key)) << what.toStdString();
            // The format 'g' with 12 digits prints clamped values such as 2147483647 in full; the
            // default precision of 6 would switch to exponent form.
            EXPECT_EQ(QString::number(g_cfgNumbers.value(c.key), 'g', 12), c.expected) << what.toStdString();
        }
    }
}

TEST_F(ConfigFileTest, ListSectionsAndSetAsideTables) {
    ParseConfigText("[MENUITEMTODELETE]\nA=32771\nA=32772\n\n[SETAHU_CTRLSTOHIDE]\nX=1001\n"
                    "[PRINTOFFER]\nHEADER=3\nLOGO=x\n");
    // List sections append each line's parsed number in order, duplicates included. PRINTOFFER
    // values are numbers too, so LOGO=x becomes 0.
    EXPECT_EQ(g_cfgMenuItemsToDelete, (QList<qint32>{32771, 32772, 0})); // the blank line adds a 0
    EXPECT_EQ(g_cfgCtrlsToHide, (QList<qint32>{1001}));
    EXPECT_EQ(g_cfgPrintOffer.value("HEADER"), 3);
    EXPECT_EQ(g_cfgPrintOffer.value("LOGO"), 0);
}

// What a second parse (the main file after the brand file) keeps and empties.
TEST_F(ConfigFileTest, SecondParseKeepsNumbersAndMenuItemsOnly) {
    ParseConfigText("[CFGBRAND]\nBRANDCOMPANY=2\nREGKEY=Acme\n[O]\nN=1\nM=5\n[MENUITEMTODELETE]\nA=1\n"
                    "[SETAHU_CTRLSTOHIDE]\nX=9\n[PRINTOFFER]\nP=1\n");
    // The second parse overwrites N, keeps M and CFGBRAND, and appends to the menu list. Strings,
    // hidden controls and print-offer entries from the first parse are cleared, and only COMPANY
    // is refilled.
    ParseConfigText("[O]\nN=2\n[MENUITEMTODELETE]\nA=7\n[CLOUD]\nCOMPANY=5\n");
    EXPECT_EQ(g_cfgNumbers.value("CFGBRAND"), 2);
    EXPECT_EQ(g_cfgNumbers.value("N"), 2);
    EXPECT_EQ(g_cfgNumbers.value("M"), 5);
    EXPECT_EQ(g_cfgMenuItemsToDelete, (QList<qint32>{1, 7}));
    EXPECT_TRUE(g_cfgCtrlsToHide.isEmpty());
    EXPECT_TRUE(g_cfgPrintOffer.isEmpty());
    EXPECT_FALSE(g_cfgStrings.contains("CFGBRAND_REGKEY"));
    EXPECT_EQ(g_cfgStrings.value("COMPANY"), "5");
}

TEST_F(ConfigFileTest, EmptyFileAndMissingFile) {
    QTemporaryDir tmp;
    const QString path = tmp.filePath("empty.cfg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    // An empty file parses successfully and adds nothing, while a file that does not exist returns
    // false.
    EXPECT_TRUE(ParseConfigFile(path));
    EXPECT_TRUE(g_cfgNumbers.isEmpty());
    EXPECT_FALSE(ParseConfigFile(tmp.filePath("missing.cfg")));
}

TEST(ConfigAtoiTest, Forms) {
    // Leading whitespace is skipped, an optional sign and digits are taken, and parsing stops at
    // the first other character. Input without a leading digit gives 0, and results are clamped,
    // so 2147483648 yields 2147483647.
    EXPECT_EQ(ConfigAtoi("  -12abc"), -12);
    EXPECT_EQ(ConfigAtoi(""), 0);
    EXPECT_EQ(ConfigAtoi("x1"), 0);
    EXPECT_EQ(ConfigAtoi("007"), 7);
    EXPECT_EQ(ConfigAtoi("2147483648"), std::numeric_limits<qint32>::max());
    EXPECT_EQ(ConfigAtoi("-2147483648"), std::numeric_limits<qint32>::min());
}

TEST(LooksLikeConfigTextTest, TextPassesRandomBytesFail) {
    EXPECT_TRUE(LooksLikeConfigText(""));
    EXPECT_TRUE(LooksLikeConfigText("[CLOUD]\r\nCOMPANY=5\r\n\tX=caf\xe9\n"));
    EXPECT_TRUE(
        LooksLikeConfigText(Utf16Le(QString::fromUtf8("[CFGBRAND]\r\nA=\u20ac \U0001F600\r\n"), false)));
    EXPECT_FALSE(LooksLikeConfigText(Utf16Le("[A]\r\n", true)));          // the signature makes it 8-bit
    EXPECT_FALSE(LooksLikeConfigText(Utf16Le("[A]", false).append('x'))); // odd length
    // 8-bit text passes with tabs, CR, LF and Windows-1252 bytes such as 0xE9. A control byte like
    // 0x01 or a byte undefined in Windows-1252 like 0x81 fails.
    EXPECT_FALSE(LooksLikeConfigText(QByteArray("[A]\nB=\x01\n")));
    EXPECT_FALSE(LooksLikeConfigText(QByteArray("[A]\nB=\x81\n")));

    // The right file decrypted with a wrong pass phrase.
    const QByteArray text = "[Options]\r\nUPDATEPROJECTSTATUS=1\r\n[CLOUD]\r\nCOMPANY=42\r\nAGENZIA=AG01\r\n";
    // Applying the same phrase again must give text that passes the check, while all 200 other
    // phrases must give bytes it rejects.
    const QByteArray cipher = CryptWithPassPhrase(text, "right");
    EXPECT_TRUE(LooksLikeConfigText(CryptWithPassPhrase(cipher, "right")));
    int accepted = 0;
    for (int n = 0; n < 200; ++n)
        accepted += LooksLikeConfigText(CryptWithPassPhrase(cipher, QByteArray::number(n))) ? 1 : 0;
    EXPECT_EQ(accepted, 0);
}

} // namespace
