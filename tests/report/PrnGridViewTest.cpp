/*
 * Tests CPrnGridView, which reads JSON report templates from its report folder into rows and
 * sections, together with ReportPainter, which splits those rows into pages and paints them, plus
 * PrintMargins and ChartImageFolder. Each fixture test writes templates into a temporary folder
 * and builds a view over FakeContent with that folder as report path and its BMP subfolder as
 * picture path. View() runs OnInitialUpdate with the margins before anything is appended;
 * SetDisplayResolution has to come before AppendTemplate for the scaling to apply. The checks then
 * read rows, sections, pages, painted pixels or a written PDF.
 */
#include "report/PrnGridView.h"
#include "FakeContent.h"
#include "platform/Settings.h"
#include "report/ChartImageFolder.h"
#include "report/PrintMargins.h"
#include "report/ReportPainter.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

namespace {

// A template of `rows` rows of the given height, first cell text `text`.
QByteArray Rows(int rows, double height, const QString& text = "x") {
    // Every row has one cell holding text, which is inserted unescaped, over two columns of 200.
    // For example, Rows(2, 20, "A") yields two rows of height 20 whose first cells read "A".
    QByteArray json = "{\"columns\": [200, 200], \"rows\": [";
    for (int i = 0; i < rows; ++i) {
        // A comma goes before every row but the first, so the array stays valid JSON for any
        // count, including zero.
        if (i)
            json += ",";
        json += QStringLiteral("{\"height\": %1, \"cells\": [{\"text\": \"%2\"}]}")
                    .arg(height)
                    .arg(text)
                    .toUtf8();
    }
    return json + "]}";
}

class PrintView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        Write("empty.json",
              R"({"columns": [100], "font": {"family": "DejaVu Sans", "size": 8}, "rows": []})");
        // The labels are set on content before any view is built, so each view reads them;
        // FooterText(1) returns label 1.
        content.labels[CPrnGridView::kFooterText1] = "Page $P of $N";
        content.labels[CPrnGridView::kFooterText2] = " ";
    }
    void Write(const QString& name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // The margin fields run top, left, bottom, right, as the pixel and fit checks below show. The
    // BMP subfolder is where picture cells are looked up.
    std::unique_ptr<CPrnGridView> View(PrintMargins margins = {}) {
        auto v = std::make_unique<CPrnGridView>(content, dir.path(), dir.path() + "/BMP");
        v->OnInitialUpdate(margins);
        return v;
    }
    QTemporaryDir dir;
    FakeContent content;
};

TEST_F(PrintView, TemplatesAreAppendedOneBelowTheOther) {
    Write("a.json", Rows(2, 20, "A"));
    Write("b.json",
          R"({"columns": [50, 60, 70], "rows": [{"height": 33, "cells": [{"col": 3, "text": "B"}]}]})");
    auto v = View();
    EXPECT_TRUE(v->AppendTemplate("a.ogl")); // the .ogl name reads the .json
    EXPECT_TRUE(v->AppendTemplate("b"));
    // Two rows from a plus one from b.
    ASSERT_EQ(v->Rows().size(), 3u);
    EXPECT_EQ(v->Rows()[0].cells[0].value, "A");
    // "col" is counted from 1, so col 3 is cells[2].
    EXPECT_EQ(v->Rows()[2].cells[2].value, "B");
    EXPECT_EQ(v->Rows()[2].section, 1);
    // Each appended template is its own section, and b's width is 50 + 60 + 70.
    EXPECT_DOUBLE_EQ(v->Sections()[1].Width(), 180);
    EXPECT_DOUBLE_EQ(v->Rows()[2].height, 33);
    EXPECT_EQ(v->FooterText(1), "Page $P of $N");
}

TEST_F(PrintView, MissingOrMalformedTemplateAddsNoRows) {
    Write("bad.json", "{\"columns\": [10], \"rows\": [");
    auto v = View();
    EXPECT_FALSE(v->AppendTemplate("nothere.ogl"));
    // LastError names the .json file the .ogl name was mapped to.
    EXPECT_TRUE(v->LastError().contains("nothere.json"));
    EXPECT_FALSE(v->AppendTemplate("bad"));
    EXPECT_TRUE(v->LastError().contains("not valid JSON"));
    EXPECT_FALSE(v->AppendTemplate(""));
    EXPECT_TRUE(v->Rows().empty());
    EXPECT_TRUE(v->Sections().empty());
}

// A name that is absolute or climbs out with "../" is refused, even though the file exists and is
// valid.
TEST_F(PrintView, TemplateNamesStayInTheReportFolder) {
    QTemporaryDir outside;
    QFile f(outside.filePath("evil.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Rows(1, 20));
    f.close();
    auto v = View();
    EXPECT_FALSE(v->AppendTemplate(outside.filePath("evil.json")));
    EXPECT_FALSE(v->AppendTemplate("../" + QFileInfo(outside.path()).fileName() + "/evil"));
}

// With true the heights are divided by 120 / 90, and 45 / 1.333 = 33.75 comes out rounded to 34;
// with false the height is kept.
TEST_F(PrintView, RowScalingDividesHeightsByResolutionOver90) {
    Write("a.json", Rows(1, 45));
    auto v = View();
    v->SetDisplayResolution(120);
    v->AppendTemplate("a", true);
    v->AppendTemplate("a", false);
    EXPECT_DOUBLE_EQ(v->Rows()[0].height, 34); // 45 / (120/90) = 33.75
    EXPECT_DOUBLE_EQ(v->Rows()[1].height, 45);
}

// An EndSection with no rows above sets nothing, and two in a row give a single break. The break
// lands on row 4, the first row of the third append.
TEST_F(PrintView, EndSectionBreaksBeforeTheNextGroup) {
    Write("a.json", Rows(2, 20));
    auto v = View();
    v->EndSection(); // nothing above: no break
    v->AppendTemplate("a");
    v->AppendTemplate("a");
    v->EndSection();
    v->EndSection();
    v->AppendTemplate("a");
    ASSERT_EQ(v->Rows().size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(v->Rows()[i].pageBreakBefore, i == 4) << i;
    ReportPainter painter(*v);
    const auto pages = painter.Paginate(QSizeF(794, 1123));
    ASSERT_EQ(pages.size(), 2u);
    // endRow is one past the last row of the page, so page 0 holds rows 0 to 3.
    EXPECT_EQ(pages[0].endRow, 4);
    EXPECT_EQ(pages[1].firstRow, 4);
}

// The sheets of a fan: the working point and the mechanical sheet only for a
// fan with a flow; in the one-page view the mechanical sheet only when the
// panoramic or the chart switch is on.
TEST_F(PrintView, ResultSheetsFollowTheModeTheSwitchesAndTheFlow) {
    // Each sheet holds one row whose text is its own name, so the appended sheets can be read back
    // from cell 0 in order.
    for (const QString name :
         {"headsingle", "workp", "mecca", "headsinglepanoramica", "workppanoramica", "meccapanoramica"})
        Write(name + ".json", Rows(1, 20, name));
    using enum PrintSwitch;
    struct Case {
        int mode;
        std::set<PrintSwitch> on;
        double flow;
        QStringList sheets;
    };
    const QStringList onePage = {"headsinglepanoramica", "workppanoramica", "meccapanoramica"};
    const QStringList onePageNoMechanics = {"headsinglepanoramica", "workppanoramica"};
    const Case cases[] = {
        {1, {Panoramic}, 1000, onePage},
        {1, {Chart}, 1000, onePage},
        {1, {Noise, Datasheet, Table, Compare}, 1000, onePageNoMechanics},
        {1, {}, 1000, onePageNoMechanics},
        {1, {Panoramic, Chart}, 0, {"headsinglepanoramica"}},
        {0, {}, 1000, {"headsingle", "workp", "mecca"}},
        {0, {Panoramic, Chart}, 0, {"headsingle"}},
    };
    // A fresh view is built for each case after the switches and flow are set on content.
    for (const Case& c : cases) {
        content.switchedOn = c.on;
        content.flow = c.flow;
        auto v = View();
        v->AppendResultSheets(c.mode);
        QStringList sheets;
        for (const GridRow& row : v->Rows())
            sheets << row.cells[0].value;
        EXPECT_EQ(sheets, c.sheets) << "mode " << c.mode << ", " << c.on.size() << " switches, flow "
                                    << c.flow;
    }
}

TEST_F(PrintView, LongGroupsRunOntoFurtherPagesWithinTheMargins) {
    Write("long.json", Rows(10, 100));
    // 1123 high, top 0 and bottom 30 margins, 30 for the footer: 10 rows of 100.
    auto v = View();
    v->AppendTemplate("long");
    ReportPainter painter(*v);
    EXPECT_EQ(painter.Paginate(QSizeF(794, 1123)).size(), 1u);
    // A larger top margin leaves room for 9 rows only.
    auto w = View(PrintMargins{100, 30, 30, 0});
    w->AppendTemplate("long");
    ReportPainter wp(*w);
    const auto pages = wp.Paginate(QSizeF(794, 1123));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].endRow, 9);
}

TEST_F(PrintView, TemplateThatFitsAPageIsNotSplit) {
    Write("six.json", Rows(6, 100));
    Write("huge.json", Rows(14, 100));
    auto v = View(); // room for 10 rows of 100 a page
    v->AppendTemplate("six");
    // Page 1 holds rows 0 to 5. The second six fits whole on page 2 together with four rows of
    // huge, which gives rows 6 to 15.
    v->AppendTemplate("six");  // would split 4 + 2: moves to page 2 whole
    v->AppendTemplate("huge"); // larger than a page: fills page 2 and runs on
    ReportPainter painter(*v);
    const auto pages = painter.Paginate(QSizeF(794, 1123));
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(pages[0].endRow, 6);
    EXPECT_EQ(pages[1].firstRow, 6);
    EXPECT_EQ(pages[1].endRow, 16);
    // The last ten rows of huge, 16 to 25, fill page 3; 6 + 6 + 14 = 26.
    EXPECT_EQ(pages[2].endRow, 26);
}

TEST_F(PrintView, WideGridIsShrunkToThePage) {
    Write("wide.json", R"({"columns": [500, 500], "rows": [{"height": 100}]})");
    auto v = View(PrintMargins{0, 30, 30, 64});
    v->AppendTemplate("wide");
    ReportPainter painter(*v);
    // 794 minus left 30 and right 64 leaves 700 for a grid 1000 wide, so the factor is 0.7.
    EXPECT_DOUBLE_EQ(painter.FitFactor(QSizeF(794, 1123)), 700.0 / 1000.0);
}

TEST(PrintMarginsTest, ProfileDefaultsAndRoundTrip) {
    QTemporaryDir dir;
    // Settings is given the temporary folder, so the defaults {0, 30, 30, 0} come from an empty
    // profile.
    Settings settings(dir.path(), dir.path());
    EXPECT_EQ(ReadPrintMargins(settings), (PrintMargins{0, 30, 30, 0}));
    WritePrintMargins(settings, PrintMargins{5, 6, 7, 8});
    // The fourth field is stored under Options/RightMargin.
    EXPECT_EQ(settings.GetProfileInt("Options", "RightMargin", -1), 8);
    EXPECT_EQ(ReadPrintMargins(settings), (PrintMargins{5, 6, 7, 8}));
}

TEST_F(PrintView, ChartImagesAreDeletedWithTheView) {
    ChartImageFolder folder;
    ASSERT_TRUE(folder.IsValid());
    // The folder must be unreadable by group and others.
    EXPECT_EQ(QFileInfo(folder.Path()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
    const QString a = folder.NewImagePath("grafico");
    const QString b = folder.NewImagePath("grafico");
    // The same stem gives a new path on every call.
    EXPECT_NE(a, b);
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::green);
    ASSERT_TRUE(img.save(a));
    // The "/b" cell text names the chart key "Graph", which content maps to the saved image.
    content.charts["Graph"] = a;
    Write("g.json", R"({"columns": [100], "rows": [{"height": 50, "cells": [{"text": "/bGraph"}]}]})");
    {
        auto v = View();
        v->AppendTemplate("g");
        EXPECT_EQ(v->ChartImages(), QStringList{a});
        EXPECT_TRUE(QFile::exists(a));
    }
    // The folder object is still alive here, so the file went with the view's destruction.
    EXPECT_FALSE(QFile::exists(a));
}

// Paints one page of the view into an image at 96 dpi.
QImage PaintFirstPage(CPrnGridView& v, QSize size = QSize(400, 300)) {
    // Pagination uses the image's own size. Only page 0 is painted, numbered 1 of the total; a
    // view with no pages leaves the image white.
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    ReportPainter painter(v);
    const auto pages = painter.Paginate(QSizeF(size));
    if (!pages.empty()) {
        QPainter p(&img);
        painter.PaintPage(p, QSizeF(size), pages[0], 1, static_cast<int>(pages.size()));
    }
    return img;
}

TEST_F(PrintView, PictureCellsDrawStretchedOrAtOwnSizeAndMissingFilesStayBlank) {
    QDir(dir.path()).mkdir("BMP");
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(dir.filePath("BMP/red.png")));
    // "#N" draws the picture at its own size from the cell's top left. Without it the picture is
    // stretched over the cell. A missing file leaves only the cell's background.
    Write("p.json", R"({"columns": [100, 100, 100], "rows": [{"height": 100, "cells": [
        {"text": "/bred.png"}, {"text": "/bred.png#N"}, {"text": "/bmissing.png", "bg": "#00ff00"}]}]})");
    auto v = View(PrintMargins{0, 0, 0, 0});
    ASSERT_TRUE(v->AppendTemplate("p"));
    const QImage img = PaintFirstPage(*v);
    // With zero margins the three cells span x 0 to 99, 100 to 199 and 200 to 299.
    EXPECT_EQ(img.pixelColor(50, 50), QColor(Qt::red));    // stretched over the cell
    EXPECT_EQ(img.pixelColor(110, 5), QColor(Qt::red));    // own size from the top left
    EXPECT_EQ(img.pixelColor(150, 50), QColor(Qt::white)); // outside the 20 x 10 picture
    EXPECT_EQ(img.pixelColor(250, 50), QColor(Qt::green)); // background only
    // Both red.png cells share one load; the missing file is tried each time.
    EXPECT_EQ(v->BitmapControl().LoadCount(), 2);
    PaintFirstPage(*v);
    EXPECT_EQ(v->BitmapControl().LoadCount(), 4);
}

// Margins are distances on paper in 1/96 inch: the grid starts where they
// say on a page painted at 96 dpi, whatever the resolution of the screen.
TEST_F(PrintView, MarginsMoveTheGridWhateverTheDisplay) {
    // One blue cell 50 by 50. With top and left margins of 30 it covers pixels 30 to 79 on both
    // axes, so x 29 and x 80 stay white.
    Write("bg.json", R"({"columns": [50], "rows": [{"height": 50, "cells": [{"bg": "#0000ff"}]}]})");
    for (int display : {96, 120, 144}) {
        // Labels any failure with the display resolution under test.
        SCOPED_TRACE(display);
        auto v = View(PrintMargins{30, 30, 0, 0});
        v->SetDisplayResolution(display);
        v->AppendTemplate("bg");
        const QImage img = PaintFirstPage(*v);
        EXPECT_EQ(img.pixelColor(29, 40), QColor(Qt::white));
        EXPECT_EQ(img.pixelColor(30, 30), QColor(Qt::blue));
        EXPECT_EQ(img.pixelColor(79, 79), QColor(Qt::blue));
        EXPECT_EQ(img.pixelColor(80, 40), QColor(Qt::white));
    }
}

// Returns -1 when the file cannot be read or lacks the PDF header; otherwise it counts page
// objects.
int PdfPageCount(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF"))
        return -1;
    // The lookahead keeps "/Type /Pages", the page tree node, from being counted.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 maps every byte to one character, so binary streams cannot break the conversion.
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
}

TEST_F(PrintView, RendersPdfWithOnePagePerGroup) {
    Write("a.json", Rows(3, 40, "row"));
    auto v = View();
    // Each group is one page because three rows of 40 fit easily. The last EndSection has no rows
    // after it, so it adds no blank page.
    for (int i = 0; i < 3; ++i) {
        v->AppendTemplate("a");
        v->EndSection();
    }
    const QString pdf = dir.filePath("out.pdf");
    ASSERT_TRUE(v->PrintToPdf(pdf));
    EXPECT_EQ(PdfPageCount(pdf), 3);
}

// Text that does not fit its cell is never cut silently: a wrapping cell
// grows its row to its lines, a line break grows the row too, and a line too
// long for a cell that does not wrap ends in an ellipsis.
TEST_F(PrintView, TextThatDoesNotFitWrapsOrEndsVisibly) {
    Write("t.json", R"({"columns": [120, 120, 120], "rows": [
        {"height": 18, "cells": [
            {"text": "Alpha Bravo Charlie Delta Echo Foxtrot Golf Hotel India Juliett", "wrap": true},
            {"text": "Kilo Lima Mike November Oscar Papa Quebec Romeo Sierra Tango"},
            {"text": "Uniform"}]},
        {"height": 18, "cells": [{"text": "First line\nSecond line\nThird line"}]},
        {"height": 18, "cells": [{"text": "Short"}]}]})");
    auto v = View();
    ASSERT_TRUE(v->AppendTemplate("t"));
    const QString pdf = dir.filePath("text.pdf");
    ASSERT_TRUE(v->PrintToPdf(pdf));
    // The wrapping cell and the three-line cell both grow their rows past twice 18; the one-line
    // row keeps 18.
    EXPECT_GT(v->Rows()[0].height, 2 * 18.0); // four words a line at most
    EXPECT_GT(v->Rows()[1].height, 2 * 18.0);
    EXPECT_EQ(v->Rows()[2].height, 18.0);
    QProcess p;
    // pdftotext has to be on the PATH; "-" sends the text to standard output. The wait is capped
    // at 30 seconds.
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    // simplified() joins wrapped and broken lines with single spaces, so phrases can be matched
    // across line ends.
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* word : {"Alpha", "Charlie", "Echo", "Foxtrot", "Hotel", "Juliett"})
        EXPECT_TRUE(text.contains(QLatin1String(word))) << word << ": " << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Kilo Lima"))) << text.toStdString();
    // U+2026 marks where the non-wrapping cell was cut, and Tango lies past the cut.
    EXPECT_TRUE(text.contains(QChar(0x2026))) << text.toStdString();
    EXPECT_FALSE(text.contains("Tango"));
    EXPECT_TRUE(text.contains("First line Second line Third line")) << text.toStdString();
}

TEST_F(PrintView, EmptyReportWritesNoPdf) {
    auto v = View();
    // With no template appended there is nothing to print, so PrintToPdf reports failure.
    EXPECT_FALSE(v->PrintToPdf(dir.filePath("none.pdf")));
}

} // namespace
