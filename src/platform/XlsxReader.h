#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <cstdint>
#include <vector>

// Reads the cell values of an Office Open XML workbook (.xlsx): its sheets,
// their used row count, and each cell as text or as a number. Shared strings,
// inline strings, formula results and numbers are understood; styles, dates
// and formulas themselves are not.
//
// The whole workbook is read at Load(); a file that is not a zip, has a
// missing or broken part, or whose parts are larger than the limits fails
// there and leaves an empty book. Rows and columns are 0-based.
class XlsxReader {
public:
    XlsxReader() = default;

    // Reads a workbook held in memory. False when it cannot be read.
    bool Load(QByteArrayView bytes);
    bool LoadFile(const QString& path);

    // Why the last Load failed (for traces; not a user message).
    const QString& ErrorText() const { return m_error; }

    // The largest uncompressed size of one part and of all parts together;
    // larger parts make Load fail instead of exhausting memory.
    void SetSizeLimits(qint64 perPart, qint64 total) {
        m_partLimit = perPart;
        m_totalLimit = total;
    }

    // Sheets of more than twice this size are parsed in pieces of about this
    // size on several threads.
    void SetPieceSize(qsizetype bytes) { m_pieceBytes = std::max<qsizetype>(bytes, 1); }

    int SheetCount() const { return static_cast<int>(m_sheets.size()); }
    QString SheetName(int sheet) const;
    // The index after the last row holding a cell; 0 for an empty or unknown sheet.
    int RowCount(int sheet) const;

    // The text of a string cell; false for an empty, numeric or missing cell.
    bool CellText(int sheet, int row, int col, QString* text) const;
    // The value of a numeric cell; 0 for any other cell.
    double CellNumber(int sheet, int row, int col) const;

    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;

private:
    enum class CellType : std::uint8_t { Number, SharedText, OwnText, Other };
    struct Cell {
        std::int32_t row;
        std::int32_t col;
        CellType type;
        std::int32_t text; // index into m_strings (SharedText) or the sheet's strings (OwnText)
        double number;     // value for Number
    };
    struct Sheet {
        QString name;
        int rowCount = 0;
        std::vector<Cell> cells;      // sorted by row, then column
        std::vector<QString> strings; // inline strings and formula texts
    };

    const Cell* Find(int sheet, int row, int col) const;
    bool ParseSharedStrings(const QByteArray& xml);
    bool ParseSheets(std::vector<QByteArray>& sheetXml);
    // `piece`: a run of rows cut from a larger sheet.
    bool ParseSheet(const QByteArray& xml, Sheet& sheet, bool piece) const;
    static void FinishSheet(Sheet& sheet);
    bool Fail(const QString& why);

    std::vector<QString> m_strings;
    std::vector<Sheet> m_sheets;
    QString m_error;
    qint64 m_partLimit = qint64(256) * 1024 * 1024;
    qint64 m_totalLimit = qint64(1024) * 1024 * 1024;
    qsizetype m_pieceBytes = 2 * 1024 * 1024;
};
