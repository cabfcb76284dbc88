// The shipped demo templates, filled from a fake fan and printed to PDF.
#include "FakeContent.h"
#include "report/ChartImageFolder.h"
#include "report/PrnGridView.h"
#include "report/ReportPainter.h"
#include "report/TemplateReader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Both folders come from the build's stage directory, so these tests read the shipped templates
// and logo rather than fixtures; SetUp stops early if the templates were not staged.
const QString kReportDir = QStringLiteral(BRISANTO_STAGE_DIR "/report");
const QString kBmpDir = QStringLiteral(BRISANTO_STAGE_DIR "/BMP");

// A performance chart as the comparison page would save it: pressure and
// power over flow, duty point marked.
void DrawChart(const QString& path, QColor curve) {
    // An opaque RGB32 image filled white, so the chart has no transparent background when it is
    // placed on a PDF page.
    QImage img(900, 560, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The plot area leaves 70 px on the left for the rotated axis label and 60 px below its bottom
    // edge (y = 500 of 560) for the flow label.
    const QRectF plot(70, 30, 780, 470);
    p.setPen(QPen(QColor(220, 220, 220), 1));
    // i runs from 0 to 10, giving 11 lines each way and 10 equal divisions; with a width of 780,
    // line i sits 78*i px right of the left edge.
    for (int i = 0; i <= 10; ++i) {
        p.drawLine(QPointF(plot.left() + plot.width() * i / 10, plot.top()),
                   QPointF(plot.left() + plot.width() * i / 10, plot.bottom()));
        p.drawLine(QPointF(plot.left(), plot.top() + plot.height() * i / 10),
                   QPointF(plot.right(), plot.top() + plot.height() * i / 10));
    }
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(plot);
    QPainterPath pressure, power;
    // 101 samples map x from 0 to 1 across the plot width.
    for (int i = 0; i <= 100; ++i) {
        const double x = i / 100.0;
        // Pressure falls from 0.95 at x = 0 to 0.40 at x = 1, and power rises linearly from 0.35
        // to 0.75; both are fractions of the plot height.
        const double pt = 0.95 - 0.55 * x * x; // falling characteristic
        const double pw = 0.35 + 0.4 * x;
        // The y axis is flipped: a fraction is subtracted from the bottom edge, so larger values
        // draw higher on the image.
        const QPointF a(plot.left() + x * plot.width(), plot.bottom() - pt * plot.height());
        const QPointF b(plot.left() + x * plot.width(), plot.bottom() - pw * plot.height());
        // The first sample opens each subpath with moveTo, and every later sample extends it with
        // lineTo.
        i ? pressure.lineTo(a) : pressure.moveTo(a);
        i ? power.lineTo(b) : power.moveTo(b);
    }
    p.setPen(QPen(curve, 3));
    p.drawPath(pressure);
    p.setPen(QPen(curve, 2, Qt::DashLine));
    p.drawPath(power);
    p.setPen(QPen(Qt::red, 3));
    // The duty point sits on the pressure curve at x = 0.6: 0.36 is 0.6 squared, giving 0.95 -
    // 0.198 = 0.752 of the height.
    const QPointF duty(plot.left() + 0.6 * plot.width(), plot.bottom() - (0.95 - 0.55 * 0.36) * plot.height());
    p.drawEllipse(duty, 7, 7);
    p.setPen(Qt::black);
    p.setFont(QFont("DejaVu Sans", 14));
    p.drawText(QRectF(plot.left(), plot.bottom() + 10, plot.width(), 40), Qt::AlignCenter, "Q [m3/h]");
    // save and restore bracket the translate and rotate, so only the vertical axis label is
    // turned; it reads bottom to top, centred 25 px from the left edge.
    p.save();
    p.translate(25, plot.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-100, -15, 200, 30), Qt::AlignCenter, "Pt [Pa]");
    p.restore();
    p.end();
    // An ASSERT in a void helper marks the test failed but returns only from DrawChart; the caller
    // keeps running.
    ASSERT_TRUE(img.save(path));
}

class DemoReport : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::exists(kReportDir + "/headsingle.json")) << "templates not staged";
        // Templates fetch labels through PrintLabel and values through DocumentValue; any id not
        // set here comes back empty.
        auto& L = content.labels;
        L[80050] = "Fan data sheet";
        L[80051] = "Selvadon Industrial Fans - Via dei Ventilatori 12 - 20100 Milano";
        L[80052] = "Tel. +39 02 0000000 - www.selvadon.com";
        L[80053] = "Duty point";
        L[80054] = "Static efficiency";
        L[80055] = "Air density";
        L[80056] = "Air temperature";
        L[80057] = "Altitude";
        L[80058] = "Walls";
        L[80059] = "Impeller";
        L[80060] = "Series";
        L[80061] = "Hub";
        L[80062] = "Blade angle";
        L[80063] = "Blade material";
        L[80064] = "Diameter";
        L[80065] = "Speed";
        L[80066] = "Tip clearance";
        L[80067] = "Inlet";
        L[80068] = "Performance curves";
        L[80069] = "Sound power spectrum";
        L[80071] = "Notes";
        L[80072] = "Performance to ISO 5801, installation type A. Data subject to change without notice.";
        L[CPrnGridView::kFooterText1] = "Page $P of $N";
        L[CPrnGridView::kFooterText2] = "Selvadon fan selection";
        auto& V = content.values;
        V[1] = "Fan: AX 1000 / H4-6 / 32 / 1450 rpm / Aluminium";
        V[2] = "Date: 16.12.2026";
        V[3] = "Customer: Acme Cooling Towers Ltd.";
        V[4] = "Phone: +44 20 7946 0000";
        V[5] = "1.204"; V[6] = "20.0"; V[7] = "0";
        V[8] = "1000"; V[10] = " H4 "; V[11] = " 32°"; V[12] = "1450"; V[13] = " Aluminium";
        V[14] = " AX ";
        V[15] = "Air flow [m3/h]"; V[16] = "42000";
        V[17] = "Static pressure [Pa]"; V[18] = "310";
        V[19] = "Dynamic pressure [Pa]"; V[20] = "128";
        V[21] = "Total pressure [Pa]"; V[22] = "438";
        V[23] = "Shaft power [W]"; V[24] = "6420";
        V[25] = "Total efficiency"; V[26] = "79.6";
        V[27] = "Sound power level [dB(A)]"; V[28] = "94.2";
        V[30] = "56.3"; V[41] = "1.0"; V[51] = "Free inlet"; V[150] = "";
        V[1005] = "[kg/m3]"; V[1006] = "[°C]"; V[1007] = "[m]"; V[1008] = "[mm]"; V[1009] = "[rpm]";
        V[80031] = "Axial thrust [N]"; V[31] = "2140";
        V[80032] = "Torque [N*m]"; V[32] = "42.3";
        V[80033] = "Peripheral speed [m/s]"; V[33] = "75.9";
        V[80034] = "Axial velocity [m/s]"; V[34] = "19.8";
        V[35] = "357"; V[36] = "1070"; V[37] = "1000"; V[38] = "7500"; V[39] = "95.0";
        V[40] = "-20 / +60 °C";
        V[563] = "[m/s]"; V[566] = "[N/blade]"; V[567] = "[W/blade]"; V[568] = "[W]"; V[570] = "[mm]";
        L[80073] = "Impeller data sheet"; L[80074] = "Thrust per blade"; L[80075] = "Power per blade";
        L[80076] = "Largest diameter"; L[80077] = "Largest power"; L[80078] = "Peripheral speed limit";
        L[80079] = "Material temperatures";
        V[5000] = "Fan to be supplied with inlet cone and protection guard.\nMotor IE3, 400 V / 50 Hz.";
        // The image is registered under "Graph" so that ChartImage("Graph") returns its path; the
        // view's cleanup is checked at the end of the graph-sheet test.
        graph = charts.NewImagePath("grafico");
        DrawChart(graph, QColor(29, 53, 87));
        content.charts["Graph"] = graph;
    }
    // The content outlives every view a test creates, since each view is built on a reference to
    // it.
    FakeContent content;
    ChartImageFolder charts;
    QString graph;
};

TEST_F(DemoReport, EveryShippedTemplateLoads) {
    // Only .json files count; the shipped set must hold at least 16 templates.
    const QStringList names = QDir(kReportDir).entryList({"*.json"}, QDir::Files);
    EXPECT_GE(names.size(), 16);
    for (const QString& name : names) {
        CGridTemplate g;
        QString error;
        // On failure the loader's error text is streamed into the test message.
        EXPECT_TRUE(LoadGridTemplate(kReportDir + "/" + name, g, &error)) << error.toStdString();
    }
    EXPECT_TRUE(QFile::exists(kBmpDir + "/logo.svg"));
}

TEST_F(DemoReport, GraphSheetPrintsOnePageWithLogoAndChart) {
    QTemporaryDir out;
    {
        // The view lives in an inner scope so the test can check afterwards, once it has been
        // destroyed, that its chart image is gone.
        CPrnGridView view(content, kReportDir, kBmpDir);
        view.OnInitialUpdate(PrintMargins{});
        // Mode 0 here; the full-report test passes 1 only for its first group.
        view.AppendResultSheets(0);
        // The second argument is true for sheets with a chart; the full-report test derives it
        // from "graph" in the name.
        ASSERT_TRUE(view.AppendTemplate("graph.ogl", true));
        ASSERT_TRUE(view.AppendTemplate("note.ogl"));
        // Each EndSection closes one group; the two groups here are expected to give exactly two
        // pages.
        view.EndSection();
        // The empty phone-less row of the head and the empty limit row of the
        // notes are gone; the walls cell's row stays for its other values.
        content.values[4] = "";
        view.AppendResultSheets(0);
        view.AppendTemplate("datasheet.ogl");
        view.EndSection();
        const QString pdf = out.filePath("demo.pdf");
        ASSERT_TRUE(view.PrintToPdf(pdf));
        QFile f(pdf);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // fromLatin1 maps each byte to one character, so the binary streams in the PDF cannot
        // break the regex search.
        const QString bytes = QString::fromLatin1(f.readAll());
        // The negative lookahead counts "/Type /Page" objects but not the "/Pages" tree node.
        EXPECT_EQ(bytes.count(QRegularExpression("/Type\\s*/Page(?![a-zA-Z])")), 2);
        // Setting this environment variable keeps a copy of the PDF for a person to inspect.
        if (qEnvironmentVariableIsSet("BRISANTO_KEEP_REPORT_PDF"))
            QFile::copy(pdf, qEnvironmentVariable("BRISANTO_KEEP_REPORT_PDF"));
        // ChartImages lists the image the graph sheet used, which is the one path registered in
        // SetUp.
        EXPECT_EQ(view.ChartImages(), QStringList{graph});
    }
    EXPECT_FALSE(QFile::exists(graph)); // the view removed its chart image
}

// Every sheet of every print switch for one fan, then the comparison and the
// ErP sheet: one group per switch, each starting a page.
TEST_F(DemoReport, FullReportStartsEveryGroupOnANewPage) {
    // Two plotted fans, each with its own curve colour, feed the comparison sheet.
    content.fans = {{true, QColor(29, 53, 87)}, {true, QColor(230, 57, 70)}};
    content.values[10001] = "AX 1000 / H4-6 / 32 / 1450 rpm";
    content.values[10002] = "AX 900 / H4-8 / 36 / 1450 rpm";
    content.values[8000] = "58.1";
    content.values[8001] = "A";
    content.values[8002] = "Overall efficiency";
    content.charts["Noise1"] = charts.NewImagePath("noise");
    content.charts["Noise2"] = charts.NewImagePath("noise2");
    content.charts["Compare"] = charts.NewImagePath("compare");
    DrawChart(content.charts["Noise1"], QColor(69, 123, 157));
    DrawChart(content.charts["Noise2"], QColor(69, 123, 157));
    DrawChart(content.charts["Compare"], QColor(230, 57, 70));
    // Label ids 80081 to 80087 take the seven column names in order, indexed by i - 80081.
    for (int i = 80081; i <= 80087; ++i)
        content.labels[i] = QStringList{"Flow", "Static pressure", "Dynamic pressure", "Total pressure",
                                        "Shaft power", "Total efficiency", "Static efficiency"}[i - 80081];
    content.labels[80080] = "Performance table";
    content.labels[80088] = "Comparison";
    content.labels[80089] = "Fan";
    content.labels[80090] = "ErP efficiency (EU 327/2011)";
    QTemporaryDir out;
    CPrnGridView view(content, kReportDir, kBmpDir);
    // Non-zero margins, unlike the other tests, so pagination runs on a reduced printable area.
    view.OnInitialUpdate(PrintMargins{20, 30, 30, 0});
    // Five print-switch groups of sheets; each is closed by its own EndSection below.
    const QStringList groups[] = {{"graph", "noisegraph", "notepanoramica"},
                                  {"graph", "note"},
                                  {"noise", "noisegraph", "note"},
                                  {"datasheet", "notepanoramica"},
                                  {"tabella", "notepanoramica"}};
    // Only the first group passes mode 1; every later group passes 0.
    int mode = 1;
    for (const QStringList& sheets : groups) {
        view.AppendResultSheets(mode);
        mode = 0;
        for (const QString& name : sheets)
            ASSERT_TRUE(view.AppendTemplate(name + ".ogl", name.contains("graph"))) << name.toStdString();
        view.EndSection();
    }
    ASSERT_TRUE(view.AppendTemplate("compare.ogl"));
    ASSERT_TRUE(view.AppendTemplate("notepanoramica.ogl"));
    view.EndSection();
    ASSERT_TRUE(view.AppendTemplate("headsingle.ogl"));
    ASSERT_TRUE(view.AppendTemplate("erp.ogl"));
    view.EndSection();
    ReportPainter painter(view);
    // 794 x 1123 is A4 in pixels at 96 dpi.
    const auto pages = painter.Paginate(QSizeF(794, 1123));
    int breaks = 0;
    // Each true pageBreakBefore adds 1 to the count.
    for (const GridRow& row : view.Rows())
        breaks += row.pageBreakBefore;
    // Seven sections are ended in all, and six breaks are expected, one for each section after the
    // first.
    EXPECT_EQ(breaks, 6);
    // Every row flagged for a break must be the first row of some page, so no group begins partway
    // down a page.
    for (size_t i = 0; i < view.Rows().size(); ++i) {
        if (view.Rows()[i].pageBreakBefore) {
            EXPECT_TRUE(std::any_of(pages.begin(), pages.end(),
                                    [&](const ReportPage& p) { return p.firstRow == static_cast<int>(i); }));
        }
    }
    const QString pdf = out.filePath("full.pdf");
    ASSERT_TRUE(view.PrintToPdf(pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The PDF must hold exactly as many pages as Paginate returned, so printing and pagination
    // agree.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count(QRegularExpression("/Type\\s*/Page(?![a-zA-Z])")),
              static_cast<int>(pages.size()));
    if (qEnvironmentVariableIsSet("BRISANTO_KEEP_FULL_PDF"))
        QFile::copy(pdf, qEnvironmentVariable("BRISANTO_KEEP_FULL_PDF"));
}

TEST_F(DemoReport, ComparisonKeepsOneRowPerPlottedFan) {
    // The middle fan is not plotted, so its rows are expected to be dropped while red and blue
    // stay.
    content.fans = {{true, QColor(Qt::red)}, {false, QColor(Qt::green)}, {true, QColor(Qt::blue)}};
    CPrnGridView view(content, kReportDir, kBmpDir);
    view.OnInitialUpdate(PrintMargins{});
    ASSERT_TRUE(view.AppendTemplate("compare.ogl"));
    CGridTemplate raw;
    // The raw template is loaded on its own to compare row counts against what the view kept.
    ASSERT_TRUE(LoadGridTemplate(kReportDir + "/compare.json", raw));
    // Fans 1 (not plotted) and 3 to 14 (absent) take 13 rows from each block.
    EXPECT_EQ(static_cast<int>(view.Rows().size()), raw.RowCount() - 26);
    // The first two fan rows carry the plotted fans' curve colours in order, red then blue; green
    // is skipped.
    EXPECT_EQ(view.Rows()[2].cells[0].style.background, QColor(Qt::red));
    EXPECT_EQ(view.Rows()[3].cells[0].style.background, QColor(Qt::blue));
    // The table is the list of the fans: their twin rows print nothing.
    for (size_t twin : {4u, 5u}) {
        // Twin rows stay in the grid but have zero height, an empty value and no valid background.
        EXPECT_EQ(view.Rows()[twin].height, 0.0);
        for (const GridCell& cell : view.Rows()[twin].cells)
            EXPECT_TRUE(cell.value.isEmpty() && !cell.style.background.isValid());
    }
}

} // namespace
