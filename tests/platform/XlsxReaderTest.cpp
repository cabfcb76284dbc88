// The workbook reader over files from a real writer (libxlsxwriter), over
// hand-made packages for the forms writers differ in, and over damaged and
// hostile packages, which must fail cleanly.
#include "platform/XlsxReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

namespace {

using Parts = std::vector<std::pair<const char*, QByteArray>>;

// Returns an empty array when the file can't be opened.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A zip package of the given parts, made with libzip.
QByteArray Zip(const Parts& parts) {
    // libzip writes to a path, so the package is built in a temporary folder and read back as
    // bytes.
    QTemporaryDir tmp;
    const QByteArray path = tmp.filePath("p.zip").toUtf8();
    int err = 0;
    zip_t* z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    // On failure an empty array comes back, which Load rejects like any damaged package.
    if (!z)
        return {};
    for (const auto& [name, data] : parts) {
        // With freep 0, libzip does not free the buffer and reads it only at zip_close, so parts
        // must outlive that call.
        zip_source_t* src = zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry instead of failing.
        zip_file_add(z, name, src, ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    return ReadFile(tmp.filePath("p.zip"));
}

// An empty content-types part; the hand-made packages still load, so the reader does not depend on
// its entries.
const char* const kContentTypes =
    R"(<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)";
const char* const kRootRels =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
const char* const kWorkbook =
    R"(<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
    R"(<sheet name="Uno" sheetId="1" r:id="rId1"/><sheet name="Due" sheetId="2" r:id="rId2"/></sheets></workbook>)";
// rId1's target is relative to xl/ and rId2's is absolute from the package root, and both must
// reach their sheets; rId3 links the shared strings.
const char* const kWorkbookRels =
    R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/other.xml"/>)"
    R"(<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>)"
    R"(</Relationships>)";
// Index 0 is plain, 1 is rich runs plus a phonetic run that must be left out, 2 has an escaped
// carriage return and an entity, and 3 is an empty item.
const char* const kShared =
    R"(<?xml version="1.0"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
    R"(<si><t>plain</t></si>)"
    R"(<si><r><rPr><b/></rPr><t>rich </t></r><r><t xml:space="preserve">text</t></r><rPh><t>PHONETIC</t></rPh></si>)"
    R"(<si><t>a_x000D_b &amp; c</t></si>)"
    R"(<si/></sst>)";

// Every sheet claims A1:Z99 as its dimension, yet RowCount ignores it, as the counts of 9 and 2000
// below show.
QByteArray SheetXml(const char* rows) {
    return QByteArray(
               R"(<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
               R"(<dimension ref="A1:Z99"/><sheetData>)") +
           rows + "</sheetData></worksheet>";
}

// Tests rely on the part order: index 2 is the workbook, 3 its relationships, 4 the shared
// strings, 5 sheet1, and the last is other.xml, which pop_back removes.
Parts HandMadeParts(const char* sheet1Rows, const char* sheet2Rows = "") {
    return {{"[Content_Types].xml", kContentTypes},
            {"_rels/.rels", kRootRels},
            {"xl/workbook.xml", kWorkbook},
            {"xl/_rels/workbook.xml.rels", kWorkbookRels},
            {"xl/sharedStrings.xml", kShared},
            {"xl/worksheets/sheet1.xml", SheetXml(sheet1Rows)},
            {"xl/worksheets/other.xml", SheetXml(sheet2Rows)}};
}

QString Text(const XlsxReader& book, int s, int r, int c) {
    QString t = "<none>";
    book.CellText(s, r, c, &t);
    return t;
}

TEST(XlsxReaderTest, ReadsWorkbookWrittenByLibxlsxwriter) {
    QTemporaryDir tmp;
    const QByteArray path = tmp.filePath("book.xlsx").toUtf8();
    // libxlsxwriter takes zero-based rows and columns, so (4, 1) is cell B5.
    lxw_workbook* wb = workbook_new(path.constData());
    lxw_worksheet* s1 = workbook_add_worksheet(wb, "Curves");
    lxw_worksheet* s2 = workbook_add_worksheet(wb, "Empty");
    (void)s2;
    worksheet_write_string(s1, 0, 0, "H3-6 / 30 \xc2\xb0", nullptr);
    worksheet_write_string(s1, 1, 0,
                           "20 \xc2\xb0"
                           "C 1.2 kg/m3",
                           nullptr);
    worksheet_write_number(s1, 4, 1, 12.375, nullptr);
    worksheet_write_number(s1, 4, 10, -1e-7, nullptr);
    worksheet_write_string(s1, 4, 2, "H3-6 / 30 \xc2\xb0", nullptr); // a repeated shared string
    worksheet_write_formula_num(s1, 5, 1, "=B5*2", nullptr, 24.75);
    worksheet_write_number(s1, 19, 3, 7, nullptr);
    ASSERT_EQ(workbook_close(wb), LXW_NO_ERROR);

    XlsxReader book;
    ASSERT_TRUE(book.LoadFile(tmp.filePath("book.xlsx"))) << book.ErrorText().toStdString();
    ASSERT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(book.SheetName(0), "Curves");
    // The highest written row index is 19, so the count is 20; the sheet with nothing written has
    // 0.
    EXPECT_EQ(book.RowCount(0), 20);
    EXPECT_EQ(book.RowCount(1), 0);
    EXPECT_EQ(Text(book, 0, 0, 0), QString::fromUtf8("H3-6 / 30 \u00b0"));
    EXPECT_EQ(Text(book, 0, 4, 2), QString::fromUtf8("H3-6 / 30 \u00b0"));
    EXPECT_EQ(Text(book, 0, 1, 0), QString::fromUtf8("20 \u00b0C 1.2 kg/m3"));
    EXPECT_DOUBLE_EQ(book.CellNumber(0, 4, 1), 12.375);
    EXPECT_DOUBLE_EQ(book.CellNumber(0, 4, 10), -1e-7);
    EXPECT_DOUBLE_EQ(book.CellNumber(0, 5, 1), 24.75); // the formula's stored result
    EXPECT_DOUBLE_EQ(book.CellNumber(0, 19, 3), 7);
    // A number has no text, a text has no number, an empty or absent cell neither.
    EXPECT_EQ(Text(book, 0, 4, 1), "<none>");
    EXPECT_EQ(book.CellNumber(0, 0, 0), 0.0);
    EXPECT_EQ(Text(book, 0, 2, 0), "<none>");
    EXPECT_EQ(book.CellNumber(0, 100, 100), 0.0);
    EXPECT_EQ(Text(book, 5, 0, 0), "<none>");
    EXPECT_EQ(book.RowCount(-1), 0);
}

TEST(XlsxReaderTest, HandMadeFormsOfCells) {
    // Row 2's cells without a reference follow A2 as B2 and C2, and " 2.5e3 " is trimmed to 2500.
    // The boolean, error and non-numeric cells all read 0 as numbers.
    const char* rows =
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="s"><v>2</v></c>)"
        R"(<c r="D1" t="s"><v>3</v></c><c r="E1" t="s"><v>99</v></c></row>)"
        R"(<row r="2"><c r="A2" t="inlineStr"><is><t>inline</t></is></c><c t="str"><f>A1</f><v>calc</v></c>)"
        R"(<c><v> 2.5e3 </v></c><c r="F2" t="b"><v>1</v></c><c r="G2" t="e"><v>#N/A</v></c><c r="H2"><v>x1</v></c></row>)"
        R"(<row><c><v>3</v></c></row>)"
        R"(<row r="9"><c r="AA9" s="3"/></row>)"
        R"(<row r="5"><c r="B5"><v>1</v></c><c r="B5"><v>2</v></c></row>)";
    // The second sheet gets its own row, so a value there shows it was read through its absolute
    // relationship target.
    const QByteArray bytes = Zip(HandMadeParts(rows, R"(<row r="3"><c r="C3"><v>42</v></c></row>)"));
    {
        XlsxReader book;
        ASSERT_TRUE(book.Load(bytes)) << book.ErrorText().toStdString();
        ASSERT_EQ(book.SheetCount(), 2);
        EXPECT_EQ(book.SheetName(1), "Due");
        EXPECT_EQ(Text(book, 0, 0, 0), "plain");
        EXPECT_EQ(Text(book, 0, 0, 1), "rich text");
        EXPECT_EQ(Text(book, 0, 0, 2), "a\rb & c");
        EXPECT_EQ(Text(book, 0, 0, 3), "");
        EXPECT_EQ(Text(book, 0, 0, 4), "<none>"); // index past the shared strings
        EXPECT_EQ(Text(book, 0, 1, 0), "inline");
        EXPECT_EQ(Text(book, 0, 1, 1), "calc");
        EXPECT_DOUBLE_EQ(book.CellNumber(0, 1, 2), 2500.0);
        EXPECT_EQ(book.CellNumber(0, 1, 5), 0.0);
        EXPECT_EQ(book.CellNumber(0, 1, 6), 0.0);
        EXPECT_EQ(book.CellNumber(0, 1, 7), 0.0);
        EXPECT_DOUBLE_EQ(book.CellNumber(0, 2, 0), 3.0); // row and cell without r follow on
        EXPECT_DOUBLE_EQ(book.CellNumber(0, 4, 1), 2.0); // the later of two cells at one place
        EXPECT_EQ(book.RowCount(0), 9);                  // a styled empty cell still uses its row
        EXPECT_DOUBLE_EQ(book.CellNumber(1, 2, 2), 42.0);
    }
}

// Every way a package can be wrong fails Load and leaves an empty book.
TEST(XlsxReaderTest, DamagedAndHostilePackagesFailCleanly) {
    // A valid package loads first, so each failure below comes from its damage alone.
    const QByteArray good = Zip(HandMadeParts(R"(<row r="1"><c r="A1"><v>1</v></c></row>)"));
    {
        XlsxReader ok;
        ASSERT_TRUE(ok.Load(good));
    }
    // Cases: row numbers and column letters beyond the sheet limits, a reference starting with a
    // digit, and XML that closes a row while a cell is still open.
    std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"not a zip", QByteArray("[CLOUD]\nCOMPANY=1\n")},
        {"broken sheet xml", Zip(HandMadeParts(R"(<row r="1"><c r="A1"><v>1</v></row>)"))},
        {"row zero", Zip(HandMadeParts(R"(<row r="0"><c><v>1</v></c></row>)"))},
        {"row past the limit", Zip(HandMadeParts(R"(<row r="99999999999999999999"/>)"))},
        {"column past the limit", Zip(HandMadeParts(R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)"))},
        {"bad reference", Zip(HandMadeParts(R"(<row r="1"><c r="1A"><v>1</v></c></row>)"))},
    };
    Parts missingSheet = HandMadeParts("");
    missingSheet.pop_back();
    cases.push_back({"missing sheet part", Zip(missingSheet)});
    Parts escaping = HandMadeParts("");
    // Replacing the target makes sheet1 resolve to a path outside the package, which the reader
    // must refuse.
    escaping[3].second.replace("worksheets/sheet1.xml", "../../etc/passwd");
    cases.push_back({"target outside the package", Zip(escaping)});
    // The cuts fall inside the first headers, in the middle of the data and in the closing
    // directory records; the last drops a single byte.
    for (qsizetype cut : {qsizetype(10), qsizetype(100), good.size() / 2, good.size() - 30, good.size() - 1})
        cases.push_back({"truncated", good.left(cut)});
    // Damage the compressed data of the first sheet, just after its local header.
    QByteArray flipped = good;
    // The name first occurs in the sheet's local header, because local headers come before the
    // central directory. The 8 bytes from at + 26 are XORed with 0x5A.
    const qsizetype at = flipped.indexOf("xl/worksheets/sheet1.xml");
    ASSERT_GT(at, 0);
    for (qsizetype i = at + 26; i < at + 34; ++i)
        flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
    cases.push_back({"damaged bytes", flipped});

    for (const auto& [what, bytes] : cases) {
        // Each case uses a new reader, so a failed Load must by itself leave zero sheets and an
        // error text.
        XlsxReader book;
        EXPECT_FALSE(book.Load(bytes)) << what;
        EXPECT_EQ(book.SheetCount(), 0) << what;
        EXPECT_FALSE(book.ErrorText().isEmpty()) << what;
    }
}

TEST(XlsxReaderTest, PartsOverTheSizeLimitAreRefused) {
    // Rows of about 45 bytes put the sheet part near 90,000 bytes uncompressed. Each restricted
    // reader lowers one of the two size limits below that while keeping the other at 1 MiB, and
    // the default reader still loads the package.
    QByteArray rows;
    for (int r = 1; r <= 2000; ++r)
        rows += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"A" + QByteArray::number(r) +
                "\"><v>0</v></c></row>";
    const QByteArray bytes = Zip(HandMadeParts(rows.constData()));
    XlsxReader small;
    small.SetSizeLimits(16 * 1024, 1024 * 1024);
    EXPECT_FALSE(small.Load(bytes));
    XlsxReader tight;
    tight.SetSizeLimits(1024 * 1024, 32 * 1024);
    EXPECT_FALSE(tight.Load(bytes));
    XlsxReader normal;
    ASSERT_TRUE(normal.Load(bytes));
    EXPECT_EQ(normal.RowCount(0), 2000);
}

} // namespace

namespace {

// A sheet of many read buffers: row r holds its number in A,
// an inline string in B and a shared string in C.
QByteArray BigRows(int rows, bool numberedRows, const QByteArray& every1000th = QByteArray()) {
    QByteArray xml;
    xml.reserve(rows * 120);
    for (int r = 1; r <= rows; ++r) {
        const QByteArray n = QByteArray::number(r);
        // Rows without numbers must still be placed one after another. The every1000th text
        // follows each thousandth row, so tests can hide markup there.
        xml += numberedRows ? "<row r=\"" + n + "\" spans=\"1:3\">" : QByteArray("<row spans=\"1:3\">");
        xml += "<c t=\"n\"><v>" + n + "</v></c><c t=\"inlineStr\"><is><t>row " + n +
               "</t></is></c><c t=\"s\"><v>" + QByteArray::number(r % 3) + "</v></c></row>";
        if (r % 1000 == 0)
            xml += every1000th;
    }
    return xml;
}

void ExpectBigSheet(const XlsxReader& book, int rows) {
    ASSERT_EQ(book.RowCount(0), rows);
    const char* shared[] = {"plain", "rich text", "a\rb & c"};
    // Samples around the 1000-row boundaries, the middle and the end. shared[r % 3] follows
    // kShared's order, so row 1000 expects "rich text".
    for (int r : {1, 2, 999, 1000, 1001, rows / 3, rows / 2, rows - 1, rows}) {
        EXPECT_DOUBLE_EQ(book.CellNumber(0, r - 1, 0), r) << r;
        EXPECT_EQ(Text(book, 0, r - 1, 1), QString("row %1").arg(r)) << r;
        EXPECT_EQ(Text(book, 0, r - 1, 2), shared[r % 3]) << r;
    }
}

} // namespace

TEST(XlsxReaderTest, LargeSheetReadsWhole) {
    const int rows = 60000;
    const QByteArray numbered = BigRows(rows, true);
    // The size check makes sure the sheet is large enough to span many read buffers.
    ASSERT_GT(numbered.size(), 5 * 1024 * 1024);
    struct Variant {
        const char* what;
        QByteArray rows;
    } variants[] = {
        {"numbered rows", numbered},
        {"rows without numbers", BigRows(rows, false)},
        {"comments holding row tags", BigRows(rows, true, "<!-- <row r=\"1\"><c><v>-1</v></c></row> -->")},
    };
    for (const auto& v : variants) {
        XlsxReader book;
        ASSERT_TRUE(book.Load(Zip(HandMadeParts(v.rows.constData()))))
            << v.what << book.ErrorText().toStdString();
        ExpectBigSheet(book, rows);
    }
    // A fault anywhere in a large sheet still fails the load.
    QByteArray broken = numbered;
    // An unclosed <c> halfway through must fail the whole load instead of cutting the sheet short
    // at the fault.
    broken.insert(broken.size() / 2 + 7, "<c>");
    XlsxReader book;
    EXPECT_FALSE(book.Load(Zip(HandMadeParts(broken.constData()))));
    QByteArray trailing = numbered;
    XlsxReader book2;
    Parts parts = HandMadeParts(trailing.constData());
    // Text after the closing worksheet tag also fails the load.
    parts[5].second.append("<junk");
    EXPECT_FALSE(book2.Load(Zip(parts)));
}

namespace {

constexpr qsizetype kMiB = 1024 * 1024;

// `unit` repeated to `bytes` bytes.
QByteArray Repeat(const QByteArray& unit, qsizetype bytes) {
    // Only whole units: bytes / unit.size() truncates, so the result is never longer than bytes.
    return unit.repeated(bytes / unit.size());
}

struct HostileCase {
    const char* what;
    Parts parts;
    const char* reason; // in the error text
};

} // namespace

// Packages that inflate a careless reader to gigabytes are refused, with the
// limit they went past, a little way into their parts.
TEST(XlsxReaderTest, HostilePackagesAreRefusedAtTheContentLimits) {
    std::vector<HostileCase> cases;
    // 5.2 million cells, numbers without references.
    cases.push_back(
        {"cells",
         HandMadeParts(
             Repeat("<row>" + QByteArray("<c><v>1</v></c>").repeated(64) + "</row>", 82 * kMiB).constData()),
         "more than 4000000 cells"});
    // 1.2 million one-letter shared strings.
    Parts strings = HandMadeParts("");
    // Each item is 17 bytes, so 20 MiB holds 1,233,618 strings, above the limit of 1,000,000.
    strings[4].second = "<sst>" + Repeat("<si><t>x</t></si>", 20 * kMiB) + "</sst>";
    cases.push_back({"shared strings", strings, "more than 1000000 strings"});
    // 17 million characters in strings of 1,000.
    Parts characters = HandMadeParts("");
    characters[4].second =
        "<sst>" + Repeat("<si><t>" + QByteArray(1000, 'x') + "</t></si>", 17 * kMiB) + "</sst>";
    cases.push_back({"characters", characters, "more than 16777216 characters"});
    // One text longer than the XML reader is let hold.
    Parts text = HandMadeParts("");
    // A single 9 MiB text goes past the XML reader's limit on the length of one text.
    text[4].second = "<sst><si><t>" + QByteArray(9 * kMiB, 'x') + "</t></si></sst>";
    cases.push_back({"one long text", text, "too long to read"});
    // More sheets than any workbook has.
    Parts sheets = HandMadeParts("");
    QByteArray manySheets = "<workbook><sheets>";
    // 1100 sheets against a limit of 1024; they all share rId1, since only the count is checked.
    for (int i = 0; i < 1100; ++i)
        manySheets += "<sheet name=\"S" + QByteArray::number(i) + "\" r:id=\"rId1\" " +
                      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"/>";
    sheets[2].second = manySheets + "</sheets></workbook>";
    cases.push_back({"sheets", sheets, "more than 1024 sheets"});

    for (const HostileCase& c : cases) {
        XlsxReader book;
        EXPECT_FALSE(book.Load(Zip(c.parts))) << c.what;
        // OverLimit marks a refusal at a content limit, and the error text must name the limit
        // that was crossed.
        EXPECT_TRUE(book.OverLimit()) << c.what;
        EXPECT_EQ(book.SheetCount(), 0) << c.what;
        EXPECT_TRUE(book.ErrorText().contains(QLatin1String(c.reason)))
            << c.what << ": " << book.ErrorText().toStdString();
    }
}

// Lower limits hold too: a book at its limits reads, one past any of them
// does not.
TEST(XlsxReaderTest, ContentLimitsCanBeLowered) {
    const QByteArray bytes = Zip(HandMadeParts(
        R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="inlineStr"><is><t>abc</t></is></c><c r="C1"/></row>)"));
    // Two sheets; the shared strings hold 4 strings of 21 characters, the
    // first sheet 1 more string of 3 and 3 cells (one empty).
    struct LimitCase {
        // The limits in the order sheets, cells, strings, characters, tokens, which is also how
        // the failure message prints them.
        XlsxReader::ContentLimits limits;
        bool loads;
    } cases[] = {
        {{2, 3, 5, 30, 1000}, true},  {{1, 3, 5, 30, 1000}, false}, {{2, 2, 5, 30, 1000}, false},
        {{2, 3, 4, 30, 1000}, false}, {{2, 3, 5, 23, 1000}, false}, {{2, 3, 5, 30, 10}, false},
    };
    for (const LimitCase& c : cases) {
        XlsxReader book;
        book.SetContentLimits(c.limits);
        EXPECT_EQ(book.Load(bytes), c.loads)
            << c.limits.sheets << " " << c.limits.cells << " " << c.limits.strings << " "
            << c.limits.characters << " " << c.limits.tokens << book.ErrorText().toStdString();
        // Here OverLimit is set exactly when the load fails, because every failure comes from a
        // lowered limit.
        EXPECT_EQ(book.OverLimit(), !c.loads);
    }
}
