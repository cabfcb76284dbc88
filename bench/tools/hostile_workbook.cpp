// Makes fan-data workbooks (DATA.def) that a careless reader inflates, and a
// catalogue-sized one for comparison, and loads any of them as start-up
// does, so that time and peak memory can be measured (e.g. GNU time -v):
//
//   hostile_workbook make <kind> <folder>   kind: catalogue | limits | cells | filler | strings | text |
//   sparse hostile_workbook load <folder>
#include "CatalogueWorkbook.h"

#include "fandata/FanDataWorkbook.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>

namespace {

constexpr qsizetype kMiB = 1024 * 1024;

// `unit` repeated to about `bytes` bytes between `head` and `tail`.
QByteArray Repeated(const QByteArray& head, const QByteArray& unit, qsizetype bytes, const QByteArray& tail) {
    QByteArray xml;
    xml.reserve(bytes + head.size() + tail.size());
    xml += head;
    while (xml.size() + unit.size() <= bytes)
        xml += unit;
    return xml + tail;
}

// Writes the plain workbook of `kind` to `path`.
bool Make(const char* kind, const QString& path) {
    if (!std::strcmp(kind, "catalogue"))
        return WriteCatalogueWorkbook(path, 5000, 5);
    // Rows of 64 numbers without references, as a writer may leave them.
    const QByteArray row = "<row>" + QByteArray("<c><v>1</v></c>").repeated(64) + "</row>";
    if (!std::strcmp(kind, "cells")) // 4 sheets of 250 MB of cells
        return WritePackage(path,
                            Repeated("<worksheet><sheetData>", row, 250 * kMiB, "</sheetData></worksheet>"),
                            4, QByteArray());
    if (!std::strcmp(kind, "filler")) // 4 sheets of 250 MB of elements that are no cells
        return WritePackage(
            path, Repeated("<worksheet><sheetData>", "<x/>", 250 * kMiB, "</sheetData></worksheet>"), 4,
            QByteArray());
    if (!std::strcmp(kind, "limits")) { // just within every limit: the most a book may cost
        QByteArray shared = "<sst>";
        for (int i = 0; i < 1000000; ++i)
            shared += "<si><t>" + QByteArray::number(1000000000000000LL + i) + "</t></si>"; // 16 characters
        QByteArray sheet = "<worksheet><sheetData>";
        const QByteArray numbers = QByteArray("<c><v>1.5</v></c>").repeated(4);
        for (int r = 0; r < 780000; ++r)
            sheet += "<row><c t=\"s\"><v>" + QByteArray::number(r / 17) + "</v></c>" + numbers + "</row>";
        return WritePackage(path, sheet + "</sheetData></worksheet>", 1, shared + "</sst>");
    }
    const QByteArray oneCell =
        R"(<worksheet><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>)";
    if (!std::strcmp(kind, "strings")) // 250 MB of one-letter shared strings
        return WritePackage(path, oneCell, 1, Repeated("<sst>", "<si><t>x</t></si>", 250 * kMiB, "</sst>"));
    if (!std::strcmp(kind, "text")) // one shared string of 250 MB
        return WritePackage(path, oneCell, 1, Repeated("<sst><si><t>", "x", 250 * kMiB, "</t></si></sst>"));
    if (!std::strcmp(kind, "sparse")) // 20 sheets, each with one cell in its last row
        return WritePackage(
            path,
            R"(<worksheet><sheetData><row r="1048576"><c r="A1048576"><v>1</v></c></row></sheetData></worksheet>)",
            20, QByteArray());
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 4 && !std::strcmp(argv[1], "make")) {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("plain.xlsx"));
        QFile in(path);
        QByteArray plain;
        if (Make(argv[2], path) && in.open(QIODevice::ReadOnly))
            plain = in.readAll();
        if (plain.isEmpty() || !WriteDataDef(QString::fromLocal8Bit(argv[3]), plain)) {
            std::fprintf(stderr, "cannot make %s\n", argv[2]);
            return 1;
        }
        std::printf("%s: %lld bytes\n", argv[2], static_cast<long long>(plain.size()));
        return 0;
    }
    if (argc == 3 && !std::strcmp(argv[1], "load")) {
        QElapsedTimer clock;
        clock.start();
        LoadFanDataWorkbook(
            QString::fromLocal8Bit(argv[2]),
            [](const QString& text, const QString&) { std::printf("message: %s\n", qPrintable(text)); },
            [] { return QStringLiteral("Unable to read the fan data file."); });
        std::printf("%lld curves in %lld ms\n", static_cast<long long>(g_mapDatFan.size()),
                    static_cast<long long>(clock.elapsed()));
        return 0;
    }
    std::fprintf(
        stderr, "usage: %s make catalogue|limits|cells|filler|strings|text|sparse <folder> | load <folder>\n",
        argv[0]);
    return 2;
}
