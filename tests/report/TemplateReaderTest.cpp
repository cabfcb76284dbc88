/*
 * Tests the JSON template reader. ReadGridTemplate parses a string and LoadGridTemplate reads a
 * file, both into a CGridTemplate. They are checked for column widths, row heights, the default
 * row height, font, named and inline cell styles, column and row spans, and cell placement. Each
 * bad template must fail with an error naming the problem and leave the grid empty.
 */
#include "report/TemplateReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Widths add up to 100 + 50 + 60 = 210. The second row has no height, so it takes rowHeight. "lb"
// means the left and bottom borders.
const char* const kGood = R"({
  "columns": [100, 50, 60],
  "rowHeight": 18,
  "font": {"family": "DejaVu Serif", "size": 10},
  "styles": {"head": {"bg": "#102030", "bold": true, "align": "center", "border": "all"}},
  "rows": [
    {"height": 30, "cells": [{"text": "/d120", "style": "head", "span": 2}, {"text": "x", "border": "lb"}]},
    {"cells": [{"col": 2, "text": "/v16", "align": "right", "valign": "top", "rowSpan": 5}]}
  ]
})";

TEST(TemplateReader, ReadsColumnsRowsStylesAndRanges) {
    CGridTemplate g;
    QString error;
    ASSERT_TRUE(ReadGridTemplate(kGood, g, &error)) << error.toStdString();
    EXPECT_EQ(g.ColCount(), 3);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_DOUBLE_EQ(g.Width(), 210);
    EXPECT_EQ(g.m_fontFamily, "DejaVu Serif");
    EXPECT_DOUBLE_EQ(g.m_fontSize, 10);
    EXPECT_DOUBLE_EQ(g.Row(1).height, 30);
    EXPECT_DOUBLE_EQ(g.Row(2).height, 18); // the default
    const GridCell& head = g.Cell(1, 1);
    EXPECT_EQ(head.value, "/d120");
    EXPECT_EQ(head.colSpan, 2);
    EXPECT_EQ(head.style.background, QColor(0x10, 0x20, 0x30));
    EXPECT_TRUE(head.style.bold);
    EXPECT_EQ(head.style.borders, kBorderAll);
    EXPECT_EQ(head.style.align & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // A cell without "col" follows the previous cell's range.
    EXPECT_EQ(g.Cell(1, 3).value, "x");
    EXPECT_EQ(g.Cell(1, 3).style.borders, kBorderLeft | kBorderBottom);
    const GridCell& v = g.Cell(2, 2);
    EXPECT_EQ(v.style.align, Qt::AlignRight | Qt::AlignTop);
    // rowSpan 5 starts in the last of two rows, so only 1 remains.
    EXPECT_EQ(v.rowSpan, 1); // clipped to the rows there are
    EXPECT_TRUE(g.Cell(2, 1).value.isEmpty());
}

TEST(TemplateReader, MissingFileFailsWithItsName) {
    QTemporaryDir dir;
    CGridTemplate g;
    QString error;
    EXPECT_FALSE(LoadGridTemplate(dir.filePath("nothere.json"), g, &error));
    EXPECT_TRUE(error.contains("nothere.json")) << error.toStdString();
    EXPECT_TRUE(error.contains("cannot open")) << error.toStdString();
}

TEST(TemplateReader, LoadsFromFile) {
    QTemporaryDir dir;
    QFile f(dir.filePath("t.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(kGood);
    f.close();
    CGridTemplate g;
    EXPECT_TRUE(LoadGridTemplate(f.fileName(), g));
    EXPECT_EQ(g.RowCount(), 2);
}

struct BadCase {
    const char* json;
    const char* errorPart;
};

class TemplateReaderBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(TemplateReaderBad, FailsClearlyAndLeavesGridEmpty) {
    CGridTemplate g;
    // The grid is filled before reading, to show that a failed read clears it.
    g.m_columnWidths = {1};
    g.AddRow(5);
    QString error;
    EXPECT_FALSE(ReadGridTemplate(GetParam().json, g, &error));
    EXPECT_TRUE(error.contains(GetParam().errorPart)) << error.toStdString();
    EXPECT_EQ(g.RowCount(), 0);
    EXPECT_EQ(g.ColCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateReaderBad,
    ::testing::Values(BadCase{R"({"columns": [10], "rows": [)", "not valid JSON"},
                      BadCase{"", "not valid JSON"},
                      BadCase{"[1, 2]", "must be a JSON object"},
                      BadCase{R"({"rows": []})", "\"columns\""},
                      BadCase{R"({"columns": [], "rows": []})", "\"columns\""},
                      BadCase{R"({"columns": [10, "a"], "rows": []})", "column 2 width"},
                      BadCase{R"({"columns": [-5], "rows": []})", "column 1 width out of range"},
                      BadCase{R"({"columns": [10]})", "\"rows\""},
                      BadCase{R"({"columns": [10], "rows": [5]})", "row 1 must be an object"},
                      BadCase{R"({"columns": [10], "rows": [{"cells": [{"col": 2}]}]})", "row 1 cell 1 col"},
                      BadCase{R"({"columns": [10], "rows": [{"cells": [{}, {}]}]})", "beyond the last column"},
                      BadCase{R"({"columns": [10], "rows": [{"cells": [{"style": "x"}]}]})", "unknown style"},
                      BadCase{R"({"columns": [10], "rows": [{"cells": [{"bg": "nocolour"}]}]})", "not a colour"},
                      BadCase{R"({"columns": [10], "rows": [{"cells": [{"align": "up"}]}]})", "align"},
                      BadCase{R"({"columns": [10], "rows": [{"cells": [{"border": "q"}]}]})", "border"},
                      BadCase{R"({"columns": [10], "rows": [{"height": 1e9}]})", "height out of range"}));

TEST(TemplateReader, RefusesHugeGrids) {
    QByteArray cols = "[";
    // i runs from 0 to kMaxTemplateColumns, giving one column more than the limit.
    for (int i = 0; i <= kMaxTemplateColumns; ++i)
        cols += i ? ",1" : "1";
    cols += "]";
    CGridTemplate g;
    QString error;
    EXPECT_FALSE(ReadGridTemplate("{\"columns\": " + cols + ", \"rows\": []}", g, &error));
    EXPECT_TRUE(error.contains("columns"));
}

} // namespace
