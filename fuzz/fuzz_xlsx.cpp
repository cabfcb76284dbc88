// Any bytes given to the workbook reader either load or fail; every cell of a
// loaded book can be read.
#include "platform/XlsxReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    XlsxReader book;
    book.SetSizeLimits(4 * 1024 * 1024, 16 * 1024 * 1024);
    if (!book.Load(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size))))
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
