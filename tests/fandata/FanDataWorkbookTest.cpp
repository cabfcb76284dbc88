// Reading the fan-data workbook: 17-row blocks, point order, names and the
// failure paths of the encrypted file.
#include "fandata/FanDataWorkbook.h"
#include "platform/DecryptConfigFile.h"
#include "platform/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>
#include <xlsxwriter.h>

namespace {

// Point p (0 = highest flow) of a test curve: flow falls, pressure rises.
double Value(int block, int p, int c) {
    // Column 0 is flow, 10 - 0.5 p + block, and it falls with p. The other columns are 100 (c + 1)
    // + p + 0.25 block, and they rise with p. For example, block 3 at p 11 has a flow of 7.5.
    return c == 0 ? 10.0 - p * 0.5 + block : 100.0 * (c + 1) + p + block * 0.25;
}

// One 17-row block of the workbook, as WriteBook lays it out.
struct Block {
    // When the name is left empty, the reader has to make up a key.
    std::optional<std::string> name; // none: the name cell stays empty
    std::string conditions = "20 C, 1.2 kg/m3";
    bool risingFlow = false;
    int id = 0; // shifts the values so blocks differ
};

// One sheet per entry of `sheets`, its blocks one after another.
void WriteBook(const QString& path, const std::vector<std::vector<Block>>& sheets,
               int extraRowOnSheet0 = -1) {
    // Block i starts on row 17 i. Its name is in column 0 of that row and its conditions are on
    // the next row. A "Q" header sits on row base + 3, and the twelve point rows fill rows base +
    // 4 to base + 15, with "pt" in column 0 and values in columns 1 to 10.
    lxw_workbook* wb = workbook_new(path.toUtf8().constData());
    for (const auto& blocks : sheets) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const Block& b = blocks[i];
            const lxw_row_t base = static_cast<lxw_row_t>(17 * i);
            if (b.name)
                worksheet_write_string(ws, base, 0, b.name->c_str(), nullptr);
            worksheet_write_string(ws, base + 1, 0, b.conditions.c_str(), nullptr);
            worksheet_write_string(ws, base + 3, 1, "Q", nullptr);
            for (int k = 0; k < 12; ++k) {
                // A rising block writes point 11 first, so its flow increases down the sheet while
                // it holds the same values.
                const int p = b.risingFlow ? 11 - k : k;
                worksheet_write_string(ws, base + 4 + k, 0, "pt", nullptr);
                for (int c = 0; c < 10; ++c)
                    worksheet_write_number(ws, base + 4 + k, static_cast<lxw_col_t>(c + 1), Value(b.id, p, c),
                                           nullptr);
            }
        }
        // The first sheet is found by address. One number in column 5 on the chosen row stretches
        // the sheet's used range to that row.
        if (extraRowOnSheet0 >= 0 && &blocks == &sheets.front())
            worksheet_write_number(ws, static_cast<lxw_row_t>(extraRowOnSheet0), 5, 1.0, nullptr);
    }
    workbook_close(wb);
}

// Point 0 must be the highest flow, so the reader has to reverse rising blocks before they match.
void ExpectCurve(const CDatFan& curve, int id, const char* what) {
    for (int p = 0; p < 12; ++p)
        for (int c = 0; c < 10; ++c)
            ASSERT_DOUBLE_EQ(curve.table[p][c], Value(id, p, c)) << what << " point " << p << " col " << c;
}

class FanDataWorkbookTest : public ::testing::Test {
protected:
    // Writes the book to the per-test temporary directory, loads it and reads it into a fresh map.
    FanCurveMap Read(const std::vector<std::vector<Block>>& sheets, int extraRow = -1) {
        const QString path = m_dir.filePath("book.xlsx");
        WriteBook(path, sheets, extraRow);
        XlsxReader book;
        EXPECT_TRUE(book.LoadFile(path)) << book.ErrorText().toStdString();
        FanCurveMap map;
        ReadFanDataBlocks(book, map);
        return map;
    }
    QTemporaryDir m_dir;
};

TEST_F(FanDataWorkbookTest, RisingBlockIsStoredLikeFallingOne) {
    // Both blocks share id 3, so the only difference between them is the row order.
    const FanCurveMap map = Read({{{"FALL", "cond", false, 3}, {"RISE", "cond", true, 3}}});
    ASSERT_EQ(map.size(), 2);
    ExpectCurve(map.value("FALL"), 3, "falling");
    ExpectCurve(map.value("RISE"), 3, "rising");
    EXPECT_GT(map.value("RISE").table[0][CDatFan::Flow], map.value("RISE").table[11][CDatFan::Flow]);
    EXPECT_EQ(map.value("RISE").conditions, "cond");
}

// Sheets in the placeholder key count from 0 and rows count from 1. The second block on sheet 0
// starts on row 17, so its key says row 18; the first block on sheet 1 says row 1.
TEST_F(FanDataWorkbookTest, EmptyNameGetsPlaceholderKey) {
    const FanCurveMap map =
        Read({{{"FIRST"}, {std::nullopt, "c", false, 1}}, {{std::nullopt, "c", false, 2}}});
    ASSERT_TRUE(map.contains("Modello non trovato sheet 0 row 18 col 0"));
    ExpectCurve(map.value("Modello non trovato sheet 0 row 18 col 0"), 1, "sheet 0");
    ASSERT_TRUE(map.contains("Modello non trovato sheet 1 row 1 col 0"));
    ExpectCurve(map.value("Modello non trovato sheet 1 row 1 col 0"), 2, "sheet 1");
}

// A reads as id 2, the lower block on the same sheet. B reads as id 4, from the later sheet.
TEST_F(FanDataWorkbookTest, LaterDuplicateWins) {
    const FanCurveMap map =
        Read({{{"A", "x", false, 1}, {"A", "x", false, 2}, {"B", "x", false, 3}}, {{"B", "x", true, 4}}});
    ASSERT_EQ(map.size(), 2);
    ExpectCurve(map.value("A"), 2, "lower on the sheet");
    ExpectCurve(map.value("B"), 4, "later sheet");
}

// The extra cell on row 19 makes 20 rows. The second block therefore starts on row 17, has no
// name, and gets the placeholder key for row 18.
TEST_F(FanDataWorkbookTest, PartialLastBlockReadsZeros) {
    // One full block and a cell on row 19: 20 rows, so blocks start at 0 and 17.
    const FanCurveMap map = Read({{{"FULL", "x", false, 0}}}, 19);
    ASSERT_EQ(map.size(), 2);
    const CDatFan partial = map.value("Modello non trovato sheet 0 row 18 col 0");
    EXPECT_TRUE(partial.conditions.isEmpty());
    for (int p = 0; p < 12; ++p)
        for (int c = 0; c < 10; ++c)
            EXPECT_EQ(partial.table[p][c], 0.0);
}

// Conditions are cut to 49 characters.
TEST_F(FanDataWorkbookTest, LongConditionsAreCut) {
    const std::string longText(60, 'k');
    const FanCurveMap map = Read({{{"A", longText, false, 0}}});
    EXPECT_EQ(map.value("A").conditions, QString(49, u'k'));
}

// A used row far down a sheet stands for thousands of empty blocks: past the
// block limit the book is refused whole, the map left as it was.
TEST_F(FanDataWorkbookTest, BooksPastTheBlockLimitAreRefusedWhole) {
    // The limit is measured in blocks of 17 rows. A last row of 17 k - 1 holds exactly k blocks,
    // while 17 k begins block k + 1. 1048575 is the last row a sheet can hold.
    struct LimitCase {
        int lastRow;
        bool read;
    } cases[] = {{17 * kMaxFanDataBlocks - 1, true}, {17 * kMaxFanDataBlocks, false}, {1048575, false}};
    for (const LimitCase& c : cases) {
        const QString path = m_dir.filePath("book.xlsx");
        WriteBook(path, {{{"A", "x", false, 0}}}, c.lastRow);
        XlsxReader book;
        ASSERT_TRUE(book.LoadFile(path)) << book.ErrorText().toStdString();
        FanCurveMap map;
        map.insert("KEPT", CDatFan());
        QString why;
        EXPECT_EQ(ReadFanDataBlocks(book, map, &why), c.read) << c.lastRow;
        if (c.read) {
            // That is one entry per block plus KEPT; after the named first block, each block gets
            // its own placeholder key.
            EXPECT_EQ(map.size(), kMaxFanDataBlocks + 1) << c.lastRow;
        } else {
            // A refused book adds nothing, not even the blocks read before the limit was found.
            EXPECT_EQ(map.keys(), QStringList{"KEPT"}) << c.lastRow;
            EXPECT_EQ(why, "The workbook holds more than 50000 model blocks.");
        }
    }
}

class LoadFanDataWorkbookTest : public FanDataWorkbookTest {
protected:
    // g_mapDatFan is global, so it is cleared on both sides of each test to keep results from
    // leaking between tests.
    void SetUp() override { g_mapDatFan.clear(); }
    void TearDown() override { g_mapDatFan.clear(); }
    // Builds DATA.def, the encrypted workbook that LoadFanDataWorkbook looks for in the directory.
    void Encrypt(const QByteArray& phrase, int extraRow = -1) {
        WriteBook(m_dir.filePath("plain.xlsx"), {{{"H3-6 / 30", "20 C", true, 5}}}, extraRow);
        QFile in(m_dir.filePath("plain.xlsx"));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray plain = in.readAll();
        in.close();
        in.remove(); // only the encrypted copy stays
        QFile out(m_dir.filePath("DATA.def"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(CryptWithPassPhrase(plain, phrase));
    }
    // Records each message as caption|text, in the order it was sent.
    WorkbookMessageFn Recorder() {
        return [this](const QString& text, const QString& caption) { m_messages << caption + "|" + text; };
    }
    QStringList m_messages;
};

TEST_F(LoadFanDataWorkbookTest, LoadsEncryptedWorkbook) {
    Encrypt(ConfigDefaults::kWorkbookPassPhrase);
    // The third argument supplies the general failure text shown to the user.
    LoadFanDataWorkbook(m_dir.path(), Recorder(), [] { return QStringLiteral("text 9502"); });
    EXPECT_TRUE(m_messages.isEmpty());
    ASSERT_TRUE(g_mapDatFan.contains("H3-6 / 30"));
    ExpectCurve(g_mapDatFan.value("H3-6 / 30"), 5, "loaded");
    // Loading leaves no decrypted copy beside DATA.def.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{"DATA.def"});
}

// The first load finds no DATA.def and reports a decrypt error with the path. The second decrypts
// with the wrong phrase and gets only the general text. Both times the map keeps what it held.
TEST_F(LoadFanDataWorkbookTest, FailuresAreReportedAndLeaveTheMap) {
    g_mapDatFan.insert("KEPT", CDatFan());
    LoadFanDataWorkbook(m_dir.path(), Recorder(), [] { return QStringLiteral("text 9502"); });
    Encrypt("wrong phrase");
    LoadFanDataWorkbook(m_dir.path(), Recorder(), [] { return QStringLiteral("text 9502"); });
    ASSERT_EQ(m_messages.size(), 2);
    EXPECT_EQ(m_messages[0], "Brisanto|Error decrypt " + m_dir.filePath("DATA.def"));
    EXPECT_EQ(m_messages[1], "Brisanto|text 9502");
    EXPECT_EQ(g_mapDatFan.keys(), QStringList{"KEPT"});
}

// A workbook too large to take is refused with text 9502 and a line saying
// why; the map keeps what it held.
TEST_F(LoadFanDataWorkbookTest, WorkbooksTooLargeAreRefusedWithTheReason) {
    g_mapDatFan.insert("KEPT", CDatFan());
    // A last row of 1048575 puts the book far past the block limit.
    Encrypt(ConfigDefaults::kWorkbookPassPhrase, 1048575);
    LoadFanDataWorkbook(m_dir.path(), Recorder(), [] { return QStringLiteral("text 9502"); });
    {
        // WriteOnly truncates the file, and resize pads it with zeros to one byte over
        // kMaxFanDataFileSize. The scope closes the file before the next load.
        QFile big(m_dir.filePath("DATA.def"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(kMaxFanDataFileSize + 1));
    }
    LoadFanDataWorkbook(m_dir.path(), Recorder(), [] { return QStringLiteral("text 9502"); });
    EXPECT_EQ(m_messages, (QStringList{"Brisanto|text 9502\nThe workbook holds more than 50000 model blocks.",
                                       "Brisanto|text 9502\nThe file is larger than 32 MB."}));
    EXPECT_EQ(g_mapDatFan.keys(), QStringList{"KEPT"});
}

} // namespace
