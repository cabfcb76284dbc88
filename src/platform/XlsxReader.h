#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <vector>

class XlsxPackage;
class XlsxPart;

// Reads the cell values of an Office Open XML workbook (.xlsx): its sheets,
// their used row count, and each cell as text or as a number. Shared strings,
// inline strings, formula results and numbers are understood; styles, dates
// and formulas themselves are not.
//
// The whole workbook is read at Load(), each part streamed from the zip
// through the XML reader without a copy of its text. A file that is not a
// zip, has a missing or broken part, or goes past the size or content limits
// fails there and leaves an empty book. Rows and columns are 0-based.
class XlsxReader {
public:
    // What one book may hold: far above any fan catalogue (5,000 curves take
    // some 610,000 cells and 5,000 strings), low enough that a hostile
    // package is refused at a modest memory cost (16 bytes a cell, 2 a
    // character).
    struct ContentLimits {
        qint64 sheets = 1024;
        qint64 cells = 4'000'000;             // cells read, empty ones too
        qint64 strings = 1'000'000;           // shared and inline strings
        qint64 characters = 16 * 1024 * 1024; // of all strings together
        qint64 tokens = 32'000'000;           // XML tags and texts of all parts (about 3.2 million)
    };

    XlsxReader() = default;

    // Reads a workbook held in memory. False when it cannot be read.
    bool Load(QByteArrayView bytes);
    bool LoadFile(const QString& path);

    // Why the last Load failed, in plain English.
    const QString& ErrorText() const { return m_error; }
    // Whether the last Load failed because the book went past a size or
    // content limit (it may be sound, only too large to take).
    bool OverLimit() const { return m_overLimit; }

    // The largest uncompressed size of one part and of all parts together;
    // larger parts make Load fail instead of exhausting memory or time.
    void SetSizeLimits(qint64 perPart, qint64 total) {
        m_partLimit = perPart;
        m_totalLimit = total;
    }
    void SetContentLimits(const ContentLimits& limits) { m_limits = limits; }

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
    // The most bytes of XML one token (a text, a tag with its attributes)
    // may take; the XML reader holds a token whole.
    static constexpr qint64 kMaxTokenBytes = 8 * 1024 * 1024;

private:
    enum class CellType : std::uint8_t { Number, Text };
    struct Cell {
        std::int32_t row;
        std::uint16_t col;
        CellType type;
        union {
            double number;     // Number
            std::int32_t text; // Text: index into m_strings
        };
    };
    struct Sheet {
        QString name;
        int rowCount = 0;
        std::vector<Cell> cells; // sorted by row, then column
    };
    // All strings of the book in one buffer.
    struct StringPool {
        QString characters;
        std::vector<qsizetype> ends; // string i ends at ends[i]
        qsizetype Count() const { return static_cast<qsizetype>(ends.size()); }
        QString At(qsizetype i) const;
    };
    struct Relationship {
        QString id, type, target;
    };
    // Relationships a workbook has besides one per sheet (styles, theme,
    // shared strings and the like).
    static constexpr qint64 kOtherRelationships = 64;

    XlsxPart OpenPart(const XlsxPackage& package, const QString& name);
    bool ReadRelationships(const XlsxPackage& package, const QString& name, std::vector<Relationship>& out);
    bool ReadSharedStrings(XlsxPart& part);
    bool ReadSheet(XlsxPart& part, Sheet& sheet);
    bool ReadStringItem(XlsxPart& part, QString& text);
    bool AddString(const QString& text, std::int32_t& index);
    // Whether `more` characters can still join `text` and the strings read.
    bool TextFits(const QString& text, qsizetype more);
    bool CountCell();
    const Cell* Find(int sheet, int row, int col) const;
    static void FinishSheet(Sheet& sheet);
    // Ends a read of a part: true when it was whole and well formed.
    bool Finish(XlsxPart& part);
    bool Fail(const QString& why);
    // Fails for a book past a size or content limit.
    bool Refuse(const QString& why);

    StringPool m_strings;
    qsizetype m_sharedCount = 0;
    qint64 m_cellsRead = 0;
    qint64 m_packageBytes = 0; // uncompressed bytes read in this Load
    qint64 m_tokensRead = 0;
    std::vector<Sheet> m_sheets;
    QString m_error;
    bool m_overLimit = false;
    qint64 m_partLimit = qint64(256) * 1024 * 1024;
    qint64 m_totalLimit = qint64(1024) * 1024 * 1024;
    ContentLimits m_limits;
};
