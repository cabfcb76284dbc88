/*
 * Builds test inputs for the fan-data workbook reader in three ways. The first is a real .xlsx
 * from libxlsxwriter, holding fixed-size model blocks. The second is a zip package put together by
 * hand from given worksheet and shared-string XML. The third encrypts plain workbook bytes into
 * DATA.def. Callers write a plain workbook with one of the first two, read its bytes, then pass
 * them to WriteDataDef.
 */
#include "CatalogueWorkbook.h"

#include "platform/ConfigDefaults.h"
#include "platform/DecryptConfigFile.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

bool WriteCatalogueWorkbook(const QString& path, int curves, int sheets) {
    const QByteArray plainPath = path.toUtf8();
    lxw_workbook* wb = workbook_new(plainPath.constData());
    if (!wb)
        return false;
    // Integer division drops the remainder: 5000 curves over 3 sheets writes 1666 per sheet, 4998
    // in all.
    const int perSheet = curves / sheets;
    char name[64];
    for (int s = 0; s < sheets; ++s) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        for (int i = 0; i < perSheet; ++i) {
            const int n = s * perSheet + i;
            // Each curve takes 17 rows: a name row, a conditions row, two empty rows, then 12
            // point rows at b+4 to b+15, and one blank row.
            const lxw_row_t b = static_cast<lxw_row_t>(17 * i);
            // For n = 7 the name is "S07 H5-4 / 27 / 7".
            std::snprintf(name, sizeof name, "S%02d H%d-%d / %d / %d", n % 40, 3 + n % 5, 4 + n % 7,
                          20 + n % 25, n);
            worksheet_write_string(ws, b, 0, name, nullptr);
            worksheet_write_string(ws, b + 1, 0, "20 C 1.204 kg/m3 1013 mbar", nullptr);
            // Each point row fills columns 1 to 10 with values falling by row; for p = 0, c = 1, n
            // = 0 the value is 12 * 0.731 = 8.772.
            for (int p = 0; p < 12; ++p)
                for (int c = 1; c <= 10; ++c)
                    worksheet_write_number(ws, b + 4 + p, static_cast<lxw_col_t>(c),
                                           (12 - p) * 0.731 * c + n * 0.001, nullptr);
        }
    }
    return workbook_close(wb) == LXW_NO_ERROR;
}

bool WritePackage(const QString& path, const QByteArray& sheetXml, int sheets, const QByteArray& sharedXml) {
    QByteArray workbook =
        R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)";
    QByteArray rels = "<Relationships>";
    for (int s = 1; s <= sheets; ++s) {
        const QByteArray n = QByteArray::number(s);
        // Sheet s is named "S<s>" and linked through rId<s> to worksheets/sheet<s>.xml, so
        // workbook.xml and the rels part stay in step.
        workbook += "<sheet name=\"S" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"x/worksheet\" Target=\"worksheets/sheet" + n +
                ".xml\"/>";
    }
    workbook += "</sheets></workbook>";
    if (!sharedXml.isEmpty())
        rels += R"(<Relationship Id="rIdS" Type="x/sharedStrings" Target="sharedStrings.xml"/>)";
    rels += "</Relationships>";

    int error = 0;
    zip_t* z = zip_open(path.toUtf8().constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z)
        return false;
    std::vector<QByteArray> names; // libzip keeps the name pointers until it closes
    // At most sheets + 3 names are added (workbook, rels, shared strings, sheets).
    names.reserve(static_cast<std::size_t>(sheets) + 3);
    auto add = [&](const QByteArray& name, const QByteArray& data) {
        names.push_back(name);
        // The buffer source neither copies nor frees the data, so workbook, rels, sharedXml and
        // sheetXml must outlive zip_close. Every sheet entry reads the same sheetXml bytes.
        zip_source_t* src = zip_source_buffer(z, data.constData(), static_cast<zip_uint64_t>(data.size()), 0);
        // libzip takes the source only when the add succeeds, so a failed add frees it here.
        if (zip_file_add(z, names.back().constData(), src, ZIP_FL_OVERWRITE) < 0)
            zip_source_free(src);
    };
    add("xl/workbook.xml", workbook);
    add("xl/_rels/workbook.xml.rels", rels);
    if (!sharedXml.isEmpty())
        add("xl/sharedStrings.xml", sharedXml);
    for (int s = 1; s <= sheets; ++s)
        add("xl/worksheets/sheet" + QByteArray::number(s) + ".xml", sheetXml);
    // The parts are written only at zip_close; if that fails, zip_discard releases the handle
    // without writing.
    if (zip_close(z) == 0)
        return true;
    zip_discard(z);
    return false;
}

bool WriteDataDef(const QString& folder, const QByteArray& plain) {
    QFile out(QDir(folder).filePath(QStringLiteral("DATA.def")));
    // Success needs the written byte count to equal the plain size.
    return out.open(QIODevice::WriteOnly) &&
           out.write(CryptWithPassPhrase(plain, ConfigDefaults::kWorkbookPassPhrase)) == plain.size();
}
