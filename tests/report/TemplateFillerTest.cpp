/*
 * Tests how report templates are filled in from document content. TokenizeSemicolon splits a
 * string into ';'-separated fields, and LeadingInt reads the number that opens a string.
 * TemplateFiller replaces the codes in each cell with labels, values, colours and picture paths,
 * and adds or removes rows to match. Each filler test builds a small grid with Grid, sets values
 * in a FakeContent and fills the grid. It then checks cell texts, styles and row counts through
 * the 1-based Cell(row, col).
 */
#include "FakeContent.h"
#include "report/TemplateFiller.h"
#include "report/TemplateReader.h"
#include "report/TokenizeSemicolon.h"

#include <gtest/gtest.h>

namespace {

// Text to split, start position, expected field, and expected position after the call.
struct TokCase {
    const char* text;
    qsizetype start;
    const char* field;
    qsizetype after;
};

class Tokenize : public ::testing::TestWithParam<TokCase> {};

TEST_P(Tokenize, FieldAndNextPosition) {
    const TokCase& c = GetParam();
    qsizetype pos = c.start;
    EXPECT_EQ(TokenizeSemicolon(QString::fromLatin1(c.text), pos), QString::fromLatin1(c.field));
    EXPECT_EQ(pos, c.after);
}

// A field ends at the next ';' and pos moves past it ("12;34;" from 0 gives "12" and 3). Without a
// ';', the field runs to the end and pos goes one past it ("abc" gives 4). At or past the end, the
// field is empty and pos stays.
INSTANTIATE_TEST_SUITE_P(Cases, Tokenize,
                         ::testing::Values(TokCase{"12;34;", 0, "12", 3}, TokCase{"12;34;", 3, "34", 6},
                                           TokCase{"12;34;", 6, "", 6}, TokCase{"abc", 0, "abc", 4},
                                           TokCase{"x;abc", 2, "abc", 7}, TokCase{";;", 0, "", 1},
                                           TokCase{"ab", 5, "", 5}, TokCase{"", 0, "", 0}));

TEST(LeadingIntTest, SignDigitsAndNone) {
    EXPECT_EQ(LeadingInt(u"120abc"), 120);
    EXPECT_EQ(LeadingInt(u"-7;"), -7);
    EXPECT_EQ(LeadingInt(u"+3"), 3);
    EXPECT_EQ(LeadingInt(u"x12"), 0);
    EXPECT_EQ(LeadingInt(u""), 0);
    // A number too large for an int is expected to give INT_MAX.
    EXPECT_EQ(LeadingInt(u"99999999999999999999"), 2147483647);
}

// A grid of n columns whose rows hold the given cell texts ("" for none).
CGridTemplate Grid(int columns, const std::vector<std::vector<QString>>& rows) {
    // Every column is 50 wide and every row 20 high. rows[i][c] becomes the text of 0-based cell
    // c, and a row may give fewer texts than there are columns.
    CGridTemplate g;
    g.m_columnWidths.assign(static_cast<size_t>(columns), 50.0);
    for (const auto& texts : rows) {
        GridRow& r = g.AddRow(20);
        for (size_t c = 0; c < texts.size(); ++c)
            r.cells[c].value = texts[c];
    }
    return g;
}

// The values of column col, top to bottom.
std::vector<QString> Column(const CGridTemplate& g, int col) {
    std::vector<QString> out;
    for (int r = 1; r <= g.RowCount(); ++r)
        out.push_back(g.Cell(r, col).value);
    return out;
}

class Filler : public ::testing::Test {
protected:
    // Picture cells are given the "/pics/" folder, and charts collects the chart image paths the
    // filler uses.
    void Fill(CGridTemplate& g) { TemplateFiller(content, "/pics/", charts).Fill(g); }
    FakeContent content;
    QStringList charts;
};

TEST_F(Filler, BackgroundCodeDropsTheCharacterAfterTheThirdSemicolon) {
    // "/p255;0;0;XAbc" gives red, and the X after the third ';' is dropped. In "Lead/p0;128;255;!"
    // the text before the code stays and the "!" goes. "/p1;2" lacks blue, which becomes 0.
    auto g = Grid(2, {{"/p255;0;0;XAbc", "Lead/p0;128;255;!"}, {"/p1;2"}});
    Fill(g);
    EXPECT_EQ(g.Cell(1, 1).value, "Abc");
    EXPECT_EQ(g.Cell(1, 1).style.background, QColor(255, 0, 0));
    EXPECT_EQ(g.Cell(1, 2).value, "Lead");
    EXPECT_EQ(g.Cell(1, 2).style.background, QColor(0, 128, 255));
    // Without a third ';' nothing after the code remains.
    EXPECT_EQ(g.Cell(2, 1).value, "");
    EXPECT_EQ(g.Cell(2, 1).style.background, QColor(1, 2, 0));
}

TEST_F(Filler, LabelReplacesTheWholeCell) {
    content.labels[120] = "Air flow";
    // Text after "/d120" is lost with the code. In the second cell, an id with no label also
    // clears the text before it.
    auto g = Grid(2, {{"/d120 and more text", "before /d999"}});
    Fill(g);
    EXPECT_EQ(g.Cell(1, 1).value, "Air flow");
    EXPECT_EQ(g.Cell(1, 2).value, ""); // an id without text
}

TEST_F(Filler, MarkersAreRemovedAndPlainTextStays) {
    content.values[7] = "v7";
    auto g = Grid(3, {{"/eplain", "just text", "/e/v7"}});
    Fill(g);
    EXPECT_EQ(Column(g, 1), std::vector<QString>{"plain"});
    EXPECT_EQ(g.Cell(1, 2).value, "just text");
    EXPECT_EQ(g.Cell(1, 3).value, "v7");
}

TEST_F(Filler, CurveTableCellsAskForQuantityAndTemplateRow) {
    // The expected texts pair the number after /c (1, 6, -2) with the cell's row (2 or 3). The "x"
    // after 6 is ignored, and a negative number is accepted.
    auto g = Grid(2, {{"head"}, {"/c1", "/c6x"}, {"/c-2"}});
    Fill(g);
    EXPECT_EQ(g.Cell(2, 1).value, "q1r2");
    EXPECT_EQ(g.Cell(2, 2).value, "q6r2");
    EXPECT_EQ(g.Cell(3, 1).value, "q-2r3");
}

// Values for codes 501 and 502, and whether the /n row is expected to stay.
struct BlankRowCase {
    const char* v501;
    const char* v502;
    bool kept;
};

class FillerBlankRows : public Filler, public ::testing::WithParamInterface<BlankRowCase> {};

TEST_P(FillerBlankRows, FlaggedRowGoesWhenAllItsValuesAreEmpty) {
    content.values[501] = GetParam().v501;
    content.values[502] = GetParam().v502;
    auto g = Grid(2, {{"top"}, {"/n/v501", "/n/v502"}, {"bottom"}});
    Fill(g);
    // Only when both flagged values are empty does the middle row go, leaving "bottom" as row 2.
    EXPECT_EQ(g.RowCount(), GetParam().kept ? 3 : 2);
    EXPECT_EQ(g.Cell(g.RowCount(), 1).value, "bottom");
}

INSTANTIATE_TEST_SUITE_P(Cases, FillerBlankRows,
                         ::testing::Values(BlankRowCase{"", "", false}, BlankRowCase{"a", "", true},
                                           BlankRowCase{"", "b", true}, BlankRowCase{"a", "b", true}));

TEST_F(Filler, UnflaggedValueKeepsAFlaggedRow) {
    content.values[1] = "";
    content.values[2] = "";
    auto g = Grid(2, {{"/n/v1", "/v2"}});
    Fill(g);
    EXPECT_EQ(g.RowCount(), 1); // a value was written in an unflagged cell, though empty
}

TEST_F(Filler, TableCodeRepeatsTheRowUntilTheFirstEmptyValue) {
    content.values[8000] = "A";
    content.values[8001] = "B";
    content.values[8002] = "C";
    content.values[9000] = "a";
    content.values[9001] = "b";
    content.values[9002] = "c";
    // The codes in row 1 go up by one on each copy: 8000 to 8002 and 9000 to 9002. Code 8003 has
    // no value, so the fourth row is blank and the table stops. "after" moves down to row 5.
    auto g = Grid(3, {{"/v8000/t", "/v9000", "label"}, {"after"}});
    g.Cell(1, 1).style.background = QColor(Qt::yellow);
    g.Cell(1, 2).colSpan = 2;
    Fill(g);
    EXPECT_EQ(Column(g, 1), (std::vector<QString>{"A", "B", "C", "", "after"}));
    EXPECT_EQ(Column(g, 2), (std::vector<QString>{"a", "b", "c", "", ""}));
    // Styles and column spans of the first row are repeated, values are not.
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(g.Cell(r, 1).style.background, QColor(Qt::yellow)) << r;
        EXPECT_EQ(g.Cell(r, 2).colSpan, 2) << r;
        EXPECT_EQ(g.Cell(r, 3).value, "") << r;
    }
}

// Content whose table never ends.
class EndlessContent : public FakeContent {
public:
    // Every code has a value, its own number, so a table never meets an empty one.
    QString DocumentValue(int code) override { return QString::number(code); }
};

TEST(FillerLimits, EndlessTableStopsAtTheRowLimit) {
    EndlessContent content;
    QStringList charts;
    auto g = Grid(1, {{"/v1/t"}});
    TemplateFiller(content, "", charts).Fill(g);
    // Row n holds code n, so the last allowed row shows kMaxFilledRows.
    EXPECT_EQ(g.RowCount(), kMaxFilledRows);
    EXPECT_EQ(g.Cell(kMaxFilledRows, 1).value, QString::number(kMaxFilledRows));
}

TEST(FillerLimits, TableAtTheLargestCodeEndsWithoutANextCode) {
    EndlessContent content;
    QStringList charts;
    auto g = Grid(1, {{"/v2147483646/t"}, {"after"}});
    TemplateFiller(content, "", charts).Fill(g);
    // 2147483647 is INT_MAX, so after it there is no next code and the table ends with two rows.
    EXPECT_EQ(Column(g, 1), (std::vector<QString>{"2147483646", "2147483647", "after"}));
}

TEST_F(Filler, ColorCodeColoursPlottedFansAndRemovesRowPairsOfOthers) {
    // Two fans, both plotted: /color0 takes fans[0] (red) and /color1 takes fans[1] (blue).
    content.fans = {{true, QColor(Qt::red)}, {true, QColor(Qt::blue)}};
    std::vector<std::vector<QString>> rows;
    for (int i = 0; i < 15; ++i)
        rows.push_back({QString("/color%1; ").arg(i), QString("first%1").arg(i)});
    for (int i = 0; i < 15; ++i)
        rows.push_back({QString("/color%1; ").arg(i), QString("twin%1").arg(i)});
    rows.push_back({"end"});
    auto g = Grid(2, rows);
    Fill(g);
    // Of the 30 coloured rows only those with /color0 and /color1 stay, in both halves. Row 4 is
    // twin1, the second /color1 row. The code itself leaves its cell empty.
    EXPECT_EQ(Column(g, 2), (std::vector<QString>{"first0", "first1", "twin0", "twin1", ""}));
    EXPECT_EQ(g.Cell(1, 1).style.background, QColor(Qt::red));
    EXPECT_EQ(g.Cell(4, 1).style.background, QColor(Qt::blue));
    EXPECT_EQ(g.Cell(1, 1).value, "");
    EXPECT_EQ(g.Cell(5, 1).value, "end");
}

TEST_F(Filler, ColorOfAFanNotPlottedRemovesTheRow) {
    content.fans = {{true, QColor(Qt::red)}, {false, QColor(Qt::blue)}};
    auto g = Grid(1, {{"/color1;"}, {"stays"}});
    Fill(g);
    // Only the /color1 row goes; the row after it stays.
    EXPECT_EQ(Column(g, 1), std::vector<QString>{"stays"});
}

TEST_F(Filler, PictureCellsTakeThePictureFolderOrTheChartImages) {
    content.charts["Graph"] = "/tmp/run/graph-1.png";
    // A plain name is looked up in the picture folder, and a chart name in content.charts. Text
    // from '#' on is kept after the chart path, and Noise1 has no chart.
    auto g = Grid(4, {{"/blogo.svg", "/bGraph", "/bGraph#N", "/bNoise1"}});
    Fill(g);
    EXPECT_EQ(g.Cell(1, 1).value, "/pics/logo.svg");
    EXPECT_EQ(g.Cell(1, 1).style.control, kBitmapControlId);
    EXPECT_EQ(g.Cell(1, 2).value, "/tmp/run/graph-1.png");
    EXPECT_EQ(g.Cell(1, 3).value, "/tmp/run/graph-1.png#N");
    EXPECT_EQ(g.Cell(1, 4).value, ""); // no noise chart was made
    EXPECT_EQ(g.Cell(1, 4).style.control, kBitmapControlId);
    // Each cell that used the Graph chart added its path, so the list holds it twice.
    EXPECT_EQ(charts, (QStringList{"/tmp/run/graph-1.png", "/tmp/run/graph-1.png"}));
}

TEST_F(Filler, SpanAcrossTheWidthSkipsTheRowsItCovers) {
    content.values[1] = "one";
    auto g = Grid(2, {{"/v1"}, {"/v1"}, {"/v1"}});
    // Cell (1, 1) spans both columns and two rows, so row 2 is covered and keeps its code
    // unfilled, while row 3 is filled.
    g.Cell(1, 1).colSpan = 2;
    g.Cell(1, 1).rowSpan = 2;
    Fill(g);
    EXPECT_EQ(Column(g, 1), (std::vector<QString>{"one", "/v1", "one"}));
}

} // namespace
