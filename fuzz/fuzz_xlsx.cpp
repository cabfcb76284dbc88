// Any bytes given to the workbook reader either load or fail; every cell of a
// loaded book can be read.
//
// An input whose first byte is odd is not a package but the XML of one sheet
// and of the shared strings, separated by "|||": the harness wraps them in a
// valid package (the fuzzer cannot keep zip checksums right), so the XML
// readers are reached too. An even first byte passes the rest through as the
// package bytes. The second bit of the first byte sets content limits small
// enough for short inputs to reach them.
#include "platform/XlsxReader.h"

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <zip.h>

namespace {

const char kWorkbook[] =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets>)"
    R"(<sheet name="A" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const char kWorkbookRels[] =
    R"(<Relationships><Relationship Id="rId1" Type="x/worksheet" Target="worksheets/sheet1.xml"/>)"
    R"(<Relationship Id="rId2" Type="x/sharedStrings" Target="sharedStrings.xml"/></Relationships>)";

QByteArray Package(const QByteArray& sheet, const QByteArray& shared) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    QByteArray out;
    if (!buffer)
        return out;
    zip_source_keep(buffer);
    if (zip_t* z = zip_open_from_source(buffer, ZIP_TRUNCATE, &error)) {
        auto add = [z](const char* name, const char* data, std::size_t size) {
            zip_source_t* s = zip_source_buffer(z, data, size, 0);
            const zip_int64_t index = zip_file_add(z, name, s, ZIP_FL_OVERWRITE);
            if (index < 0)
                zip_source_free(s);
            else
                zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        };
        add("xl/workbook.xml", kWorkbook, sizeof kWorkbook - 1);
        add("xl/_rels/workbook.xml.rels", kWorkbookRels, sizeof kWorkbookRels - 1);
        add("xl/worksheets/sheet1.xml", sheet.constData(), static_cast<std::size_t>(sheet.size()));
        add("xl/sharedStrings.xml", shared.constData(), static_cast<std::size_t>(shared.size()));
        if (zip_close(z) != 0)
            zip_discard(z);
        if (zip_source_open(buffer) == 0) {
            zip_source_seek(buffer, 0, SEEK_END);
            const zip_int64_t size = zip_source_tell(buffer);
            zip_source_seek(buffer, 0, SEEK_SET);
            if (size > 0) {
                out.resize(static_cast<qsizetype>(size));
                if (zip_source_read(buffer, out.data(), static_cast<zip_uint64_t>(size)) != size)
                    out.clear();
            }
            zip_source_close(buffer);
        }
    }
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes;
    if (size > 0) {
        const QByteArray rest(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
        if (data[0] & 1) {
            const qsizetype cut = rest.indexOf("|||");
            bytes = cut < 0 ? Package(rest, QByteArray()) : Package(rest.left(cut), rest.mid(cut + 3));
        } else {
            bytes = rest;
        }
    }
    XlsxReader book;
    book.SetSizeLimits(4 * 1024 * 1024, 16 * 1024 * 1024);
    if (size > 1 && (data[0] & 2))
        book.SetContentLimits({2, 40, 6, 64, 400});
    if (!book.Load(bytes))
        return 0;
    QString text;
    double sum = 0;
    for (int s = -1; s <= book.SheetCount(); ++s) {
        const int rows = book.RowCount(s);
        for (int r = -1; r <= rows && r < 200; ++r)
            for (int c = -1; c < 12; ++c) {
                book.CellText(s, r, c, &text);
                sum += book.CellNumber(s, r, c);
            }
    }
    return sum == 0.12345 ? 1 : 0;
}
