/*
 * Tests a chart that places extra Y axes in bands to the right of the plot: their ids and limit,
 * the width they take from the plot, a layout that stays the same across repeats and range
 * changes, compact spacing, a default width, room left for a right-hand legend and that each band
 * is painted. It also tests how the Y axis base turns values into label text. ChartFixture::Build
 * makes a shown view of a fixed size with an X axis, the primary and secondary axes and the
 * requested extra axes, each carrying a falling curve. A later Build(0) gives a chart without
 * extras to compare plot widths against.
 */
#include "ui/CustomChart.h"
#include "ui/CustomAxisY.h"

#include <QChartView>
#include <QCoreApplication>
#include <QDir>
#include <QLineSeries>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

// A chart view of a fixed size with an X axis, the primary and secondary
// value axes, a curve on each and the requested number of extra axes.
class ChartFixture : public ::testing::Test {
protected:
    // The legend is always aligned right, but it is visible only when legendRight is set, so it
    // takes room only in the legend test.
    void Build(int extraAxes, QSize size = QSize(900, 520), bool legendRight = false) {
        chart = new CCustomChart;
        chart->setTitle("Duty point");
        chart->legend()->setVisible(legendRight);
        chart->legend()->setAlignment(Qt::AlignRight);
        auto* x = new QValueAxis;
        x->setRange(0, 40000);
        x->setTitleText("Q [m3/h]");
        x->setLabelFormat("%.0f");
        chart->addAxis(x, Qt::AlignBottom);
        primary = new CCustomYAxisBase;
        primary->setRange(0, 1200);
        primary->setTitleText("Pt [Pa]");
        chart->SetPrimaryAxisY(primary);
        secondary = new CCustomYAxisBase;
        secondary->setRange(0, 15);
        secondary->setTitleText("P [kW]");
        chart->SetSecondaryAxisY(secondary);
        AddCurve(x, primary, 1100, Qt::blue);
        AddCurve(x, secondary, 14, Qt::darkGreen);
        // The extra axes cycle through four titles and tops; axis i's curve starts at 80 % of its
        // top, e.g. 88 on the 0 to 110 axis of the first one.
        const char* titles[] = {"Lw [dB(A)]", "eta [%]", "n [rpm]", "v [m/s]"};
        const double tops[] = {110, 100, 3000, 25};
        for (int i = 0; i < extraAxes; ++i) {
            CCustomAxisY* axis = chart->AddCustomAxisY();
            axis->setRange(0, tops[i % 4]);
            axis->setTitleText(titles[i % 4]);
            extras.push_back(axis);
            AddCurve(x, axis, tops[i % 4] * 0.8, QColor::fromHsv(40 + 70 * i, 200, 200));
        }
        view = std::make_unique<QChartView>(chart);
        view->resize(size);
        view->show();
        // Processing events lets the chart lay itself out at the view's size before a test reads
        // any geometry.
        QCoreApplication::processEvents();
    }
    void AddCurve(QValueAxis* x, QValueAxis* y, double top, QColor color) {
        auto* series = new QLineSeries;
        for (int i = 0; i <= 20; ++i) {
            // The curve is top × (1 − (q/40000)²) at 21 flows from 0 to 40000 m3/h: for the
            // primary axis that is 1100 Pa at 0, 825 at 20000 and 0 at 40000.
            const double q = 2000.0 * i;
            series->append(q, top * (1 - (q / 40000) * (q / 40000)));
        }
        series->setPen(QPen(color, 2));
        series->setName(y->titleText());
        chart->addSeries(series);
        series->attachAxis(x);
        series->attachAxis(y);
    }

    std::unique_ptr<QChartView> view;
    CCustomChart* chart = nullptr;
    CCustomYAxisBase* primary = nullptr;
    CCustomYAxisBase* secondary = nullptr;
    std::vector<CCustomAxisY*> extras;
};

// Build adds no extras here, so the loop fills the chart up to its limit; each id must also find
// its axis again through AxisById, and one more add past the limit yields nullptr.
TEST_F(ChartFixture, ExtraAxesGetIdsFromElevenAndAtMostTen) {
    Build(0);
    for (int i = 0; i < CCustomChart::kMaxCustomAxes; ++i) {
        CCustomAxisY* axis = chart->AddCustomAxisY();
        ASSERT_NE(axis, nullptr);
        EXPECT_EQ(axis->Id(), CCustomChart::kFirstCustomAxisId + i);
        EXPECT_EQ(chart->AxisById(axis->Id()), axis);
    }
    EXPECT_EQ(chart->AddCustomAxisY(), nullptr);
}

// With no extra axis asking for room, clearing the plot area and letting events run must give back
// exactly the rectangle Qt laid out.
TEST_F(ChartFixture, WithoutExtraAxesQtPlotAreaIsUsed) {
    Build(0);
    const QRectF laidOut = chart->plotArea();
    chart->setPlotArea(QRectF());
    QCoreApplication::processEvents();
    EXPECT_EQ(chart->plotArea(), laidOut);
}

TEST_F(ChartFixture, ThreeExtraAxesStandRightOfThePlotWithoutOverlap) {
    Build(3);
    const QRectF plot = chart->plotArea();
    const QRectF secondaryBand = chart->GetAxisRect(secondary);
    const QRectF chartRect = chart->rect();
    double left = secondaryBand.right();
    for (CCustomAxisY* axis : extras) {
        const QRectF r = chart->GetAxisRect(axis);
        SCOPED_TRACE(axis->Id());
        // Each band is wider than the default (its labels and title need more), starts at least
        // one gap after the previous band (0.5 allows for rounding), starts at or right of the
        // plot and ends inside the chart.
        EXPECT_GT(r.width(), CCustomChart::kDefaultAxisWidth);
        EXPECT_GE(r.left(), left + CCustomChart::kAxisGap - 0.5) << "gap after the previous axis";
        EXPECT_LE(r.right(), chartRect.right()) << "inside the chart";
        EXPECT_GE(r.left(), plot.right());
        left = r.right();
    }
    // The plot gave up exactly the bands of the three axes.
    double bands = 0;
    // The band widths are summed before rebuilding; the plot of the chart without extras must be
    // wider by that sum, within a pixel.
    for (CCustomAxisY* axis : extras)
        bands += axis->Width() + CCustomChart::kAxisGap;
    Build(0);
    EXPECT_NEAR(chart->plotArea().width() - plot.width(), bands, 1.0);
}

TEST_F(ChartFixture, RepeatedLayoutsGiveTheSamePlot) {
    Build(3);
    const QRectF first = chart->plotArea();
    std::vector<QRectF> axes;
    for (CCustomAxisY* axis : extras)
        axes.push_back(chart->GetAxisRect(axis));
    // Three forced relayouts must reproduce the first plot and every band exactly, so no layout
    // builds on the one before it.
    for (int i = 0; i < 3; ++i) {
        chart->RecalcLayout();
        QCoreApplication::processEvents();
        EXPECT_EQ(chart->plotArea(), first);
        for (size_t a = 0; a < extras.size(); ++a)
            EXPECT_EQ(chart->GetAxisRect(extras[a]), axes[a]);
    }
}

// A range change with wider labels (−50000 to 123456.789) marks the layout dirty but leaves the
// plot in place, and CalcPlotArea still hands back the cached rectangle; only the resize that
// follows redoes the layout and moves the plot.
TEST_F(ChartFixture, PlotAreaStaysPutWhenRangesChange) {
    Build(2);
    const QRectF before = chart->plotArea();
    primary->setRange(-50000, 123456.789);
    extras[0]->setRange(0, 1e6);
    QCoreApplication::processEvents();
    EXPECT_EQ(chart->plotArea(), before);
    EXPECT_TRUE(chart->IsLayoutDirty());
    QRectF cached;
    ASSERT_TRUE(chart->CalcPlotArea(cached));
    EXPECT_EQ(cached, before);
    // A new layout (a resize) takes the new label widths into account.
    view->resize(1000, 520);
    QCoreApplication::processEvents();
    EXPECT_FALSE(chart->IsLayoutDirty());
    EXPECT_NE(chart->plotArea(), before);
}

// An axis added to a chart already shown gets its room once events have run: the plot narrows by
// its width plus one gap, and its band follows the existing band.
TEST_F(ChartFixture, AxisAddedToAShownChartGetsRoomOnTheNextTurn) {
    Build(1);
    const QRectF before = chart->plotArea();
    CCustomAxisY* added = chart->AddCustomAxisY();
    added->setRange(0, 50);
    QCoreApplication::processEvents();
    EXPECT_NEAR(before.width() - chart->plotArea().width(), added->Width() + CCustomChart::kAxisGap, 1.0);
    EXPECT_GE(chart->GetAxisRect(added).left(),
              chart->GetAxisRect(extras[0]).right() + CCustomChart::kAxisGap - 0.5);
}

// Widths are read in each mode, so the plot difference between compact and normal layout must
// equal the difference of the two band sums, width changes included.
TEST_F(ChartFixture, CompactModeNarrowsEachBandByFive) {
    Build(2);
    chart->SetCompactMode(true);
    chart->RecalcLayout();
    const QRectF compact = chart->plotArea();
    if (const QByteArray dir = qgetenv("BRISANTO_SNAPSHOT_DIR"); !dir.isEmpty())
        view->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("chart-compact.png"));
    double bands = 0;
    for (CCustomAxisY* axis : extras)
        bands += axis->Width() + CCustomChart::kCompactAxisGap;
    chart->SetCompactMode(false);
    chart->RecalcLayout();
    double wide = 0;
    for (CCustomAxisY* axis : extras)
        wide += axis->Width() + CCustomChart::kAxisGap;
    EXPECT_NEAR(compact.width() - chart->plotArea().width(), wide - bands, 1.0);
}

// With labels, title and display all off, the axis measures nothing and falls back to
// kDefaultAxisWidth.
TEST_F(ChartFixture, ExtraAxisWithoutWidthGetsTheDefaultWidth) {
    Build(2);
    extras[0]->setLabelsVisible(false);
    extras[0]->setTitleVisible(false);
    extras[0]->SetShown(false);
    chart->RecalcLayout();
    EXPECT_EQ(extras[0]->Width(), CCustomChart::kDefaultAxisWidth);
}

// Any value below one millionth, negatives included, prints as zero; 1e-6 itself prints.
TEST(CustomYAxisBase, LabelsBelowOneMillionthReadZero) {
    CCustomYAxisBase axis;
    axis.setLabelFormat("%.7f");
    EXPECT_EQ(axis.FormatLabel(-3.2), "0.0000000");
    EXPECT_EQ(axis.FormatLabel(5e-7), "0.0000000");
    EXPECT_EQ(axis.FormatLabel(1e-6), "0.0000010");
    EXPECT_EQ(axis.FormatLabel(2.5), "2.5000000");
}

// %d rounds 12.6 to 13 and shows −4 as 0; text around one numeric conversion stays, as in "Pa ff"
// for 255. Formats with no numeric conversion, with two of them or with a * width fall back to a
// plain "25".
TEST(CustomYAxisBase, LabelFormatsAsQtValueAxesTakeThem) {
    CCustomYAxisBase axis;
    axis.setRange(0, 100);
    const struct {
        const char* format;
        double value;
        const char* text;
    } cases[] = {
        {"%d", 12.6, "13"},    {"%.1f %%", 2.5, "2.5 %"}, {"%5.2e", 1500, "1.50e+03"},
        {"%d", -4, "0"},       {"Pa %x", 255, "Pa ff"},   {"%s", 25, "25"},
        {"%f / %f", 25, "25"}, {"%*d %f", 25, "25"},      {"no number", 25, "25"},
    };
    for (const auto& c : cases) {
        axis.setLabelFormat(c.format);
        EXPECT_EQ(axis.FormatLabel(c.value).toStdString(), c.text) << c.format;
    }
}

// Five ticks on −20 to 20 fall at −20, −10, 0, 10 and 20; the negatives read 0 by the rule above.
// The label precision then follows the range: 3.75 keeps two decimals on 0 to 15, and 250 has none
// on 0 to 1000.
TEST(CustomYAxisBase, LabelsFollowTheRange) {
    CCustomYAxisBase axis;
    axis.setTickCount(5);
    axis.setRange(-20, 20);
    // The categories carry the visible labels; repeats of "0" differ only by
    // invisible characters.
    QStringList shown;
    // The label is taken by value, so removing the zero-width spaces (U+200B) changes only this
    // copy.
    for (QString label : axis.categoriesLabels())
        shown << label.remove(QChar(0x200B));
    EXPECT_EQ(shown, QStringList({"0", "0", "0", "10", "20"}));
    axis.setRange(0, 15);
    EXPECT_EQ(axis.FormatLabel(3.75), "3.75");
    axis.setRange(0, 1000);
    EXPECT_EQ(axis.FormatLabel(250), "250");
}

// With the legend shown beside a wider chart, every extra band must end at or before the legend's
// left edge.
TEST_F(ChartFixture, LegendOnTheRightStaysClearOfTheExtraAxes) {
    Build(3, QSize(1000, 520), true);
    const QRectF legend = chart->legend()->geometry();
    ASSERT_FALSE(legend.isEmpty());
    for (CCustomAxisY* axis : extras)
        EXPECT_LE(chart->GetAxisRect(axis).right(), legend.left()) << "axis " << axis->Id();
    if (const QByteArray dir = qgetenv("BRISANTO_SNAPSHOT_DIR"); !dir.isEmpty())
        view->grab().save(QDir(QString::fromLocal8Bit(dir)).filePath("chart-legend-right.png"));
}

// Renders the three-axis chart to a PNG when BRISANTO_SNAPSHOT_DIR is set, to
// look at; the checks here are that the extra axes painted something.
TEST_F(ChartFixture, RendersExtraAxes) {
    Build(3);
    const QImage image = view->grab().toImage();
    if (const QByteArray dir = qgetenv("BRISANTO_SNAPSHOT_DIR"); !dir.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(dir)).filePath("chart-three-axes.png"));
    // Axis rectangles are in chart coordinates; mapping the chart's origin through the scene into
    // the view gives their offset in the grabbed picture.
    const QPointF origin = view->mapFromScene(chart->mapToScene(QPointF(0, 0)));
    for (CCustomAxisY* axis : extras) {
        const QRect r = chart->GetAxisRect(axis).translated(origin).toAlignedRect();
        // Counts pixels darker than mid grey in each band; more than 50 shows that the axis
        // painted its line, ticks or text there.
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                dark += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(dark, 50) << "axis " << axis->Id() << " painted";
    }
}

} // namespace
