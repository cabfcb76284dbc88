#pragma once

#include "report/GridTemplate.h"

#include <QString>
#include <QStringList>

class ReportContent;

// A table stops growing at this many rows of its template.
constexpr int kMaxFilledRows = 10000;

// Interprets the cell codes of a loaded template in place:
//   /p r;g;b;   background colour          /color i;  fan i's curve colour, or
//   /e          removed                                 the row pair goes
//   /n          blank-row flag             /t          table mode
//   /d id       print text                 /c q        curve-table cell
//   /v n        document value             /b name     picture cell
// Rows are walked from the top, cells from the left; rows inserted or removed
// on the way are taken into account.
class TemplateFiller {
public:
    // bmpPath is the picture folder (with its trailing separator); paths of
    // chart images that picture cells use are appended to chartImages.
    TemplateFiller(ReportContent& content, QString bmpPath, QStringList& chartImages);

    void Fill(CGridTemplate& grid);

private:
    // Handles one cell; false when its row was removed ("/color").
    bool FillCell(CGridTemplate& grid, int row, int col);
    void RemoveColorRowPair(CGridTemplate& grid, int row);
    QString PicturePath(const QString& name);

    ReportContent& m_content;
    QString m_bmpPath;
    QStringList& m_chartImages;

    // State of the walk.
    bool m_tableMode = false;
    bool m_insertRequested = false;
    int m_colorPairDistance = 15;
    bool m_rowFlagged = false;        // a cell of the row carries /n
    bool m_flaggedValueWritten = false; // a flagged cell got a non-empty /d or /v value
    bool m_unflaggedValueWritten = false; // an unflagged cell got a /d or /v value
};
