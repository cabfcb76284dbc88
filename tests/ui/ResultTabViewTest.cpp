// The comparison page on the demo catalogue, offscreen: three kept results of
// a selection at 20000 m3/h and 400 Pa, their grid, ticking (colours and
// legend), a click moving a working point, delete, reset, the noise and
// data-sheet views, the fan-file export and the ErP seam.

#include "ui/ResultTabView.h"
#include "ChartClick.h"
#include "DemoData.h"
#include "document/KeptResult.h"
#include "document/NoiseDistance.h"
#include "document/ProjectFile.h"
#include "document/TARVIKDoc.h"
#include "export/KuliFilePrompt.h"
#include "fandata/CurveColors.h"
#include "fandata/NumberFormat.h"
#include "fandata/VentolaCentrifuga.h"
#include "platform/Settings.h"
#include "report/ReportPrintRun.h"
#include "report/ReportValues.h"
#include "ui/ComparisonTableModel.h"
#include "ui/CustomChart.h"
#include "ui/DemoTab.h"
#include "ui/EditH.h"
#include "ui/InputTabView.h"
#include "ui/ResultGridCtrl.h"
#include "ui/TARVIKView.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLegend>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QXYSeries>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <string>

namespace {

using Model = CComparisonTableModel;

class FixedPrompt : public KuliFilePrompt {
public:
    explicit FixedPrompt(QString path) : m_path(std::move(path)) {}
    QString AskSaveFileName(const QString& proposed, const QString&, const QString&) override {
        proposedName = proposed;
        return m_path;
    }
    QString proposedName;

private:
    QString m_path;
};

class ComparePage : public DemoSuite<true> {
protected:
    void SetUp() override {
        sink->Clear();
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<Settings>(dir.path(), dir.path());
        colours.Load(*settings);
        DocumentContext context;
        context.curveColors = &colours;
        context.machines = machines;
        context.language = language;
        context.printLanguage = language;
        context.messages = sink;
        context.settings = settings.get();
        doc = std::make_unique<CTARVIKDoc>(context);
        doc->OnNewDocument();
        FormContext fc;
        fc.coeffs = coeffs;
        fc.erpDialog = [this](CTARVIKDoc& d, int record, const QString& text, QWidget*) {
            erpCalls.push_back({record, text, d.m_erp.m_dErpBestFlow});
        };
        view = std::make_unique<CTARVIKView>(doc.get(), fc);
        view->resize(1500, 950);
        view->OnInitialUpdate();
        page = view->ComparePage();
        page->SetAskOkCancel([this](const QString&) { return answerOk; });
        // A selection at 20000 m3/h and 400 Pa; its first three results are kept.
        view->FlowEdit()->setText(QStringLiteral("20000"));
        view->PressureEdit()->setText(QStringLiteral("400"));
        view->CalculateButton()->click();
        ASSERT_GE(doc->m_ventilatore.m_arrSelection.size(), 3u) << sink->Texts().join('|').toStdString();
        for (int i = 0; i < 3; ++i)
            KeepResult(i);
        view->TabControl()->setCurrentIndex(1);
        ASSERT_EQ(page->Model()->Count(), 3);
    }
    void TearDown() override {
        view.reset();
        doc.reset();
    }
    // A record's unweighted octave sound powers at its working point, from
    // the fan's sound model; false when its fan does not load.
    bool OctaveSoundPowers(const FANMULTIRESULT& r, double (&power)[8]) const {
        PLXFan fan(coeffs);
        KeptResultParams p;
        if (!LoadResultFan(machines, r, 0, fan, p))
            return false;
        fan.GetSoundLevel(Num(r[FMR_FLOW]), Num(r[FMR_SPEED]), Num(r[FMR_DIAMETER]), p.row, Num(r[FMR_TOTAL_PRESSURE]),
                          Num(r[FMR_EFFICIENCY]), p.tip + 1, p.bladeCount, 1, 0, p.inlet, 0, power);
        return true;
    }
    // Result `index` of the run joins the kept results.
    void KeepResult(int index) {
        FANMULTIRESULT r;
        doc->m_ventilatore.GetResultValues(index, r.m_var);
        r[FMR_SELECTION_DIAMETER] = doc->m_dDiameter;
        doc->m_arrResults.push_back(r);
        doc->m_arrResultNames.push_back(r[FMR_DESCRIPTION].toString());
    }
    void Tick(int record, bool on = true) {
        const int row = page->Model()->RowOfRecord(record);
        page->Model()->setData(page->Model()->index(row, Model::kColCheck), on ? Qt::Checked : Qt::Unchecked,
                               Qt::CheckStateRole);
    }
    QXYSeries* Series(int index) const {
        const auto list = page->GetPerformanceChart()->series();
        return index < list.size() ? qobject_cast<QXYSeries*>(list[index]) : nullptr;
    }
    QColor Colour(int index) const {
        const CurveColor c = colours.Of(index, settings.get());
        return QColor::fromRgbF(c.r, c.g, c.b);
    }
    QString Cell(int record, int column) const {
        return page->Model()
            ->RowAt(page->Model()->RowOfRecord(record))
            .cells[static_cast<size_t>(column)]
            .text;
    }

    struct ErpCall {
        int record;
        QString text;
        double bestFlow;
    };
    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    CurveColors colours;
    std::unique_ptr<CTARVIKDoc> doc;
    std::unique_ptr<CTARVIKView> view;
    CResultTabView* page = nullptr;
    bool answerOk = true;
    std::vector<ErpCall> erpCalls;
};

} // namespace

TEST_F(ComparePage, GridRowsAreKeyedByRecordWithTheRecordsValues) {
    for (int k = 0; k < 3; ++k) {
        const Model::Row& row = page->Model()->RowAt(k);
        EXPECT_EQ(row.record, k);
        EXPECT_EQ(row.cells[Model::kColRecord].value.toInt(), k);
        EXPECT_EQ(row.cells[Model::kColDescription].text, doc->m_arrResultNames[static_cast<size_t>(k)]);
        EXPECT_DOUBLE_EQ(row.cells[Model::kColSpeed].value.toDouble(),
                         doc->m_arrResults[static_cast<size_t>(k)][FMR_SPEED].toDouble());
        EXPECT_FALSE(row.checked);
    }
    EXPECT_TRUE(page->Grid()->isColumnHidden(Model::kColRecord));
    EXPECT_FALSE(page->Grid()->isColumnHidden(Model::kColTipSpeed));
    // Sorting on the values, not on the texts.
    page->Grid()->sortByColumn(Model::kColPower, Qt::DescendingOrder);
    double previous = 1e300;
    for (int r = 0; r < 3; ++r) {
        const double v = page->SortModel()->index(r, Model::kColPower).data(Model::kSortRole).toDouble();
        EXPECT_LE(v, previous);
        previous = v;
    }
    EXPECT_FALSE(view->HasSelectedComparison());
    page->SelectRecord(2);
    EXPECT_EQ(page->SelectedRecord(), 2);
    EXPECT_TRUE(view->HasSelectedComparison());
}

TEST_F(ComparePage, TwoTickedResultsTakeTheirOwnColourAndNoLegend) {
    Tick(0);
    Tick(2);
    EXPECT_EQ(page->Plotted(), (std::vector<uint16_t>{0, 2}));
    CCustomChart* chart = page->GetPerformanceChart();
    // 15 series per result and the system curve after the duty row's group.
    ASSERT_EQ(chart->series().size(), 2 * CResultTabView::kSeriesPerResult + 1);
    EXPECT_FALSE(chart->legend()->isVisible());
    const QColor first = Colour(0);
    const QColor third = Colour(2);
    EXPECT_EQ(Series(CResultTabView::kStaticCurve)->color(), first);
    EXPECT_EQ(Series(CResultTabView::kSeriesPerResult + 1 + CResultTabView::kPowerCurve)->color(), third);
    EXPECT_EQ(page->Model()->RowAt(2).background, third);
    EXPECT_FALSE(page->Model()->RowAt(1).background.isValid());
    EXPECT_EQ(doc->m_arrResults[0][FMR_PLOTTED].toInt(), 1);
    EXPECT_EQ(doc->m_arrResults[1][FMR_PLOTTED].toInt(), 0);
    EXPECT_EQ(doc->m_shown.Current(), 2);
    // Default options: no system curve and no duty point.
    EXPECT_FALSE(Series(CResultTabView::kSeriesPerResult)->isVisible());
    EXPECT_FALSE(Series(CResultTabView::kDutyPoint)->isVisible());

    // One ticked result: the legend at the bottom, the table's colours in turn.
    Tick(0, false);
    ASSERT_EQ(chart->series().size(), CResultTabView::kSeriesPerResult + 1);
    EXPECT_TRUE(chart->legend()->isVisible());
    const QColor power = Colour(3);
    EXPECT_EQ(Series(CResultTabView::kPowerCurve)->color(), power);
    EXPECT_FALSE(page->Model()->RowAt(0).background.isValid());

    Tick(2, false);
    EXPECT_TRUE(chart->series().isEmpty());
    EXPECT_EQ(doc->m_shown.Current(), ShownFans::kNone);
}

TEST_F(ComparePage, TickingTellsTheCommandsTheCurrentFan) {
    // Print and preview follow the current fan, which every tick changes.
    std::vector<int> seen;
    page->SetCommandStateListener([&] { seen.push_back(doc->m_shown.Current()); });
    Tick(1);
    Tick(1, false);
    EXPECT_EQ(seen, (std::vector<int>{1, -1}));
}

TEST_F(ComparePage, PrintedNoiseChartsAreWholeFromAPageNeverShown) {
    // The noise view of this page was never on screen; the printed pictures
    // must show the bars all the same, not a chart squeezed into a corner.
    doc->m_shown.SetCurrent(0);
    page->OnUpdate(HINT_PRINT_SAVE_NOISE);
    for (const QString& path : {doc->m_strImgNoise1, doc->m_strImgNoise2}) {
        const QImage image(path);
        ASSERT_FALSE(image.isNull()) << path.toStdString();
        qsizetype inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qGray(image.pixel(x, y)) < 200;
        EXPECT_GT(inked, image.width() * image.height() / 20) << path.toStdString();
    }
}

// The two noise pictures of a print for one compared fan.
std::array<QImage, 2> PrintedNoisePictures(CTARVIKDoc& doc, int record) {
    doc.m_shown.SetCurrent(record);
    doc.UpdateAllViews(HINT_PRINT_SAVE_NOISE);
    return {QImage(doc.m_strImgNoise1), QImage(doc.m_strImgNoise2)};
}

// A print of three fans draws each fan's spectra once, at the printed size:
// the pictures of a fan are the same whether the page was never shown, had
// just drawn another fan for the same print, or showed a third fan on screen
// at the window's size.
TEST_F(ComparePage, PrintedNoisePicturesAreTheSameWhateverWasDrawnBefore) {
    for (int record : {0, 1, 2})
        Tick(record);
    const std::array<QImage, 2> fresh = PrintedNoisePictures(*doc, 1);
    PrintedNoisePictures(*doc, 0);
    const std::array<QImage, 2> afterAnother = PrintedNoisePictures(*doc, 1);
    view->show();
    page->SelectRecord(2);
    page->OnShowNoise();
    QCoreApplication::processEvents();
    const std::array<QImage, 2> afterScreen = PrintedNoisePictures(*doc, 1);
    for (size_t c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        ASSERT_FALSE(fresh[c].isNull());
        EXPECT_TRUE(afterAnother[c] == fresh[c]);
        EXPECT_TRUE(afterScreen[c] == fresh[c]);
    }
}

TEST_F(ComparePage, ClickOnACurveMovesThatResultsWorkingPoint) {
    Tick(0);
    Tick(1);
    const double before = doc->m_arrResults[1][FMR_FLOW].toDouble();
    const double unchanged = doc->m_arrResults[0][FMR_FLOW].toDouble();
    // The system curve follows the first group and belongs to no result.
    EXPECT_FALSE(page->OnChartClick(CResultTabView::kSeriesPerResult, before * 0.9));
    EXPECT_DOUBLE_EQ(doc->m_arrResults[1][FMR_FLOW].toDouble(), before);
    // The second result's static-pressure curve comes after it.
    const int series = CResultTabView::kSeriesPerResult + 1 + CResultTabView::kStaticCurve;
    const double q = before * 0.9; // display unit m3/h
    ASSERT_TRUE(page->OnChartClick(series, q));
    EXPECT_EQ(page->SelectedRecord(), 1);
    EXPECT_NEAR(doc->m_arrResults[1][FMR_FLOW].toDouble(), q, 1e-9);
    EXPECT_DOUBLE_EQ(doc->m_arrResults[0][FMR_FLOW].toDouble(), unchanged);
    EXPECT_NEAR(Cell(1, Model::kColFlow).toDouble(), q, q * 1e-3);
    // The working point sits at the clicked flow on the static curve.
    QXYSeries* point = Series(CResultTabView::kSeriesPerResult + 1 + CResultTabView::kStaticPoint);
    ASSERT_EQ(point->count(), 1);
    EXPECT_NEAR(point->at(0).x(), q, 1e-6);
    const double stat = doc->m_arrResults[1][FMR_TOTAL_PRESSURE].toDouble() -
                        doc->m_arrResults[1][FMR_DYNAMIC_PRESSURE].toDouble();
    EXPECT_NEAR(point->at(0).y(), stat, 1e-6);

    // Beyond the curve the result loses its working point.
    ASSERT_TRUE(page->OnChartClick(series, before * 100));
    EXPECT_EQ(doc->m_arrResults[1][FMR_FLOW].toDouble(), 0.0);
    EXPECT_EQ(Cell(1, Model::kColStatic), QStringLiteral("0"));
    EXPECT_EQ(Series(CResultTabView::kSeriesPerResult + 1 + CResultTabView::kStaticPoint)->count(), 0);
}

TEST_F(ComparePage, DeleteKeepsPlottedIndicesAndNamesInStep) {
    Tick(0);
    Tick(2);
    const QString lastName = doc->m_arrResultNames[2];
    page->SelectRecord(1);
    page->DeleteButton()->click();
    EXPECT_EQ(doc->m_arrResults.size(), 2u);
    EXPECT_EQ(doc->m_arrResultNames.size(), 2u);
    EXPECT_EQ(doc->m_arrResultNames[1], lastName);
    EXPECT_EQ(page->Plotted(), (std::vector<uint16_t>{0, 1}));
    ASSERT_EQ(page->Model()->Count(), 2);
    EXPECT_TRUE(page->Model()->RowAt(1).checked);
    EXPECT_EQ(page->GetPerformanceChart()->series().size(), 2 * CResultTabView::kSeriesPerResult + 1);

    // Delete all: Cancel keeps everything, OK empties.
    answerOk = false;
    page->DeleteAllButton()->click();
    EXPECT_EQ(doc->m_arrResults.size(), 2u);
    answerOk = true;
    page->DeleteAllButton()->click();
    EXPECT_TRUE(doc->m_arrResults.empty());
    EXPECT_TRUE(doc->m_arrResultNames.empty());
    EXPECT_TRUE(page->Plotted().empty());
    EXPECT_EQ(page->Model()->Count(), 0);
    EXPECT_TRUE(page->GetPerformanceChart()->series().isEmpty());
}

TEST_F(ComparePage, OldProjectWithFewerNamesShowsEveryResult) {
    doc->m_arrResultNames.resize(1);
    doc->UpdateAllViews(HINT_COMPARISON_CHANGED);
    ASSERT_EQ(page->Model()->Count(), 3);
    EXPECT_EQ(Cell(2, Model::kColDescription), QString());
    page->SelectRecord(2);
    page->DeleteButton()->click();
    EXPECT_EQ(doc->m_arrResults.size(), 2u);
    EXPECT_EQ(doc->m_arrResultNames.size(), 1u);
}

TEST_F(ComparePage, ResetZeroesTickedResultsAndKeepsSpeed) {
    Tick(1);
    const double speed = doc->m_arrResults[1][FMR_SPEED].toDouble();
    const double flow0 = doc->m_arrResults[0][FMR_FLOW].toDouble();
    page->ResetButton()->click();
    EXPECT_EQ(doc->m_arrResults[1][FMR_FLOW].toDouble(), 0.0);
    EXPECT_EQ(doc->m_arrResults[1][FMR_EFFICIENCY].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(doc->m_arrResults[1][FMR_SPEED].toDouble(), speed);
    EXPECT_DOUBLE_EQ(doc->m_arrResults[0][FMR_FLOW].toDouble(), flow0);
    for (int c :
         {Model::kColFlow, Model::kColStatic, Model::kColPower, Model::kColEfficiency, Model::kColSound})
        EXPECT_EQ(Cell(1, c), QStringLiteral("0")) << c;
    EXPECT_NE(Cell(1, Model::kColSpeed), QStringLiteral("0"));
    // Its curves stay, its points go.
    EXPECT_GT(Series(CResultTabView::kStaticCurve)->count(), 10);
    EXPECT_EQ(Series(CResultTabView::kStaticPoint)->count(), 0);
    // Noise and data sheet refuse a result without a working point.
    page->SelectRecord(1);
    sink->Clear();
    page->OnShowNoise();
    EXPECT_EQ(sink->Texts(), QStringList{language->GetText(1568)});
    EXPECT_EQ(page->ViewMode(), CResultTabView::kModePerformance);
}

TEST_F(ComparePage, NoiseViewDrawsTwoSpectraInTheChosenWeighting) {
    sink->Clear();
    page->OnShowNoise();
    EXPECT_EQ(sink->Texts(), QStringList{language->GetText(1567)});
    for (int db : {0, 1}) {
        settings->WriteProfileInt(QStringLiteral("Options"), QStringLiteral("DB"), db);
        page->SelectRecord(0);
        page->OnShowNoise();
        EXPECT_EQ(page->ViewMode(), CResultTabView::kModeNoise);
        EXPECT_EQ(page->TitleLabel()->text(), doc->m_arrResultNames[0]);
        for (int c = 0; c < 2; ++c) {
            const auto series = page->GetNoiseChart(c)->series();
            ASSERT_EQ(series.size(), 1);
            auto* bars = qobject_cast<QBarSeries*>(series.front());
            ASSERT_TRUE(bars);
            QBarSet* set = bars->barSets().front();
            ASSERT_EQ(set->count(), 9);
            // The ninth bar is the energy sum of the eight bands.
            double sum = 0;
            for (int b = 0; b < 8; ++b)
                sum += std::pow(10.0, set->at(b) / 10);
            EXPECT_NEAR(set->at(8), 10 * std::log10(sum), 0.05);
            const QString expected = language->GetText(db ? (c == 0 ? 5001 : 5005) : (c == 0 ? 5002 : 5006));
            EXPECT_EQ(set->label(), expected);
        }
    }
}

// The noise distance typed in the interface language is the distance the
// levels are worked out for: "1,5" in Italian was no number to the page,
// which went on with the distance before it.
TEST_F(ComparePage, NoiseDistanceIsReadInTheInterfaceLanguage) {
    // The page was made before: it takes the language as a window made
    // after the start-up's choice does.
    page->setLocale(QLocale(QLocale::Italian));
    page->SelectRecord(0);
    page->OnShowNoise();
    doc->m_dNoiseDistance = 1;
    for (const char* typed : {"1,5", "2.5"}) {
        page->DistanceEdit()->selectAll();
        QTest::keyClicks(page->DistanceEdit(), QString::fromLatin1(typed));
        page->OnRecalcLevels();
        EXPECT_DOUBLE_EQ(doc->m_dNoiseDistance, QString::fromLatin1(typed).replace(',', '.').toDouble())
            << typed;
    }
}

// A typed distance is the one the levels use, and stays as typed: 1.55 m
// was used once, then shown rounded as "1.600" and used as 1.6 at the next
// recalculation with nothing touched.
TEST_F(ComparePage, TypedNoiseDistanceStaysAsTypedAndIsTheOneUsed) {
    page->setLocale(QLocale(QLocale::English));
    page->SelectRecord(0);
    page->OnShowNoise();
    const auto total = [this] {
        const auto* bars = qobject_cast<QBarSeries*>(page->GetNoiseChart(1)->series().value(0));
        return bars ? bars->barSets().value(0)->at(8) : -1.0;
    };
    page->DistanceEdit()->selectAll();
    QTest::keyClicks(page->DistanceEdit(), QStringLiteral("1.55"));
    page->OnRecalcLevels();
    EXPECT_DOUBLE_EQ(doc->m_dNoiseDistance, 1.55);
    EXPECT_EQ(page->DistanceEdit()->text(), QStringLiteral("1.55"));
    const double level = total();
    page->OnRecalcLevels();
    EXPECT_DOUBLE_EQ(doc->m_dNoiseDistance, 1.55);
    EXPECT_EQ(page->DistanceEdit()->text(), QStringLiteral("1.55"));
    EXPECT_DOUBLE_EQ(total(), level);
    // Shown again later, the page works at the distance it shows.
    page->SelectRecord(1);
    page->OnShowNoise();
    page->OnRecalcLevels();
    EXPECT_DOUBLE_EQ(doc->m_dNoiseDistance, 1.55);
}

TEST_F(ComparePage, NoiseRedrawsFreeTheirAxesAndAStaleRowReadsNoRecord) {
    page->SelectRecord(2);
    page->OnShowNoise();
    std::vector<QPointer<QAbstractAxis>> earlier;
    for (int c = 0; c < 2; ++c)
        for (QAbstractAxis* axis : page->GetNoiseChart(c)->axes())
            earlier.emplace_back(axis);
    ASSERT_EQ(earlier.size(), 4u);
    page->OnShowNoise();
    for (const QPointer<QAbstractAxis>& axis : earlier)
        EXPECT_TRUE(axis.isNull());
    EXPECT_EQ(page->GetNoiseChart(0)->axes().size(), 2);

    // The kept results shrink while the grid still lists the third one.
    sink->Clear();
    doc->m_arrResults.pop_back();
    doc->m_arrResultNames.pop_back();
    EXPECT_EQ(page->SelectedRecord(), -1);
    page->OnShowNoise();
    page->OnShowDatasheet();
    EXPECT_EQ(sink->Texts(), QStringList({language->GetText(1567), language->GetText(1567)}));
}

TEST_F(ComparePage, OnlyALeftClickOnACurveMovesAWorkingPoint) {
    view->show();
    Tick(0);
    const double before = doc->m_arrResults[0][FMR_FLOW].toDouble();
    QXYSeries* curve = Series(CResultTabView::kStaticCurve);
    ASSERT_TRUE(curve && curve->count() > 10);
    // A sample of the curve well away from the working point.
    const QPointF sample = curve->at(curve->count() / 4);
    ASSERT_GT(std::abs(sample.x() - before), before * 0.05);
    ClickChartAt(page->GetPerformanceChartCtrl(), curve, sample, Qt::RightButton);
    EXPECT_DOUBLE_EQ(doc->m_arrResults[0][FMR_FLOW].toDouble(), before);
    ClickChartAt(page->GetPerformanceChartCtrl(), Series(CResultTabView::kStaticCurve), sample);
    EXPECT_NEAR(doc->m_arrResults[0][FMR_FLOW].toDouble(), sample.x(), sample.x() * 0.02);
}

TEST_F(ComparePage, DatasheetShowsThirtyValuesInTheChosenUnits) {
    page->SelectRecord(0);
    page->OnShowDatasheet();
    ASSERT_EQ(page->ViewMode(), CResultTabView::kModeDatasheet);
    for (int f = 0; f < CResultTabView::kDatasheetFields; ++f)
        EXPECT_FALSE(page->DatasheetText(f).isEmpty()) << f;
    const FANMULTIRESULT& r = doc->m_arrResults[0];
    const double u = r[FMR_DIAMETER].toDouble() / 1000 * r[FMR_SPEED].toDouble() * 3.1415928 / 60;
    EXPECT_NEAR(page->DatasheetText(CResultTabView::kDsPeripheralSpeed).toDouble(), u, u * 1e-3);
    EXPECT_EQ(page->DatasheetUnit(CResultTabView::kDsPeripheralSpeed), doc->m_unitsA.Label(7));
    EXPECT_EQ(page->DatasheetUnit(CResultTabView::kDsFlow), doc->m_unitsA.Label(2));
    EXPECT_DOUBLE_EQ(r[FMR_PERIPHERAL_SPEED].toDouble(), page->DatasheetValues().mechanical.peripheralSpeed);
    // Another row while the data sheet shows: its own values.
    page->SelectRecord(2);
    const FANMULTIRESULT& r2 = doc->m_arrResults[2];
    const double u2 = r2[FMR_DIAMETER].toDouble() / 1000 * r2[FMR_SPEED].toDouble() * 3.1415928 / 60;
    EXPECT_NEAR(page->DatasheetText(CResultTabView::kDsPeripheralSpeed).toDouble(), u2, u2 * 1e-3);
}

// A row without a working point (reset) chosen while another fan's data
// sheet or noise is shown: the page never shows one fan's title and point
// with another's computed values, and a view it refuses leaves the radios
// on the view it shows.
TEST_F(ComparePage, NoiseAndDataSheetNeverMixTwoFans) {
    Tick(1);
    page->ResetButton()->click();
    ASSERT_EQ(doc->m_arrResults[1][FMR_FLOW].toDouble(), 0.0);
    page->SelectRecord(0);
    QTest::mouseClick(page->ModeButton(CResultTabView::kModeDatasheet), Qt::LeftButton);
    ASSERT_EQ(page->ViewMode(), CResultTabView::kModeDatasheet);
    ASSERT_FALSE(page->DatasheetText(CResultTabView::kDsMaxPower).isEmpty());
    ASSERT_FALSE(page->DatasheetText(CResultTabView::kDsTorque).isEmpty());

    sink->Clear();
    page->SelectRecord(1);
    EXPECT_EQ(sink->Texts(), QStringList{language->GetText(1568)});
    for (int field :
         {CResultTabView::kDsMaxPower, CResultTabView::kDsTorque, CResultTabView::kDsPeripheralSpeed})
        EXPECT_TRUE(page->DatasheetText(field).isEmpty()) << field;
    EXPECT_EQ(page->ViewMode(), CResultTabView::kModePerformance);
    EXPECT_TRUE(page->ModeButton(CResultTabView::kModePerformance)->isChecked());

    // Clicked with that row: refused, and the radios stay on the chart.
    for (int mode : {CResultTabView::kModeNoise, CResultTabView::kModeDatasheet}) {
        sink->Clear();
        QTest::mouseClick(page->ModeButton(mode), Qt::LeftButton);
        EXPECT_EQ(sink->Texts(), QStringList{language->GetText(1568)}) << mode;
        EXPECT_EQ(page->ViewMode(), CResultTabView::kModePerformance) << mode;
        EXPECT_TRUE(page->ModeButton(CResultTabView::kModePerformance)->isChecked()) << mode;
        EXPECT_FALSE(page->ModeButton(mode)->isChecked()) << mode;
    }
}

TEST_F(ComparePage, KuliExportWritesTheSelectedFan) {
    const QString path = dir.filePath(QStringLiteral("fan.kuliMfan"));
    FixedPrompt* prompt = nullptr;
    page->SetKuliPromptFactory([&](QWidget*) {
        auto p = std::make_unique<FixedPrompt>(path);
        prompt = p.get();
        return std::unique_ptr<KuliFilePrompt>(std::move(p));
    });
    sink->Clear();
    page->OnExportKuli();
    EXPECT_EQ(sink->Texts(), QStringList{language->GetText(1567)});
    EXPECT_FALSE(QFile::exists(path));
    doc->m_shown.SetCurrent(ShownFans::kNone);
    page->SelectRecord(1);
    view->ExportKuli();
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(doc->m_shown.Current(), ShownFans::kNone);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.contains("\r\n"));
    EXPECT_FALSE(bytes.contains("\n\n"));
    const int diameter = static_cast<int>(doc->m_arrResults[1][FMR_DIAMETER].toDouble());
    EXPECT_TRUE(
        bytes.contains(QStringLiteral("AUSSENDURCHM                 = '%1'").arg(diameter).toLatin1()));
}

TEST_F(ComparePage, ErpCommandComputesTheBestPointThenOpensTheDialog) {
    page->SelectRecord(2);
    view->ErpCalculation();
    ASSERT_EQ(erpCalls.size(), 1u);
    EXPECT_EQ(erpCalls[0].record, 2);
    EXPECT_EQ(erpCalls[0].text, doc->m_arrResultNames[2]);
    EXPECT_GT(erpCalls[0].bestFlow, 0.0);
    EXPECT_EQ(doc->m_shown.Current(), 2);
    EXPECT_DOUBLE_EQ(doc->m_erp.m_dErpRpm, doc->m_arrResults[2][FMR_SPEED].toDouble());
    EXPECT_GT(doc->m_erp.m_dErpBestEfficiency, 0.0);

    // The motor-curve dialog's accept adds the fan at the best point.
    doc->UpdateAllViews(HINT_MOTOR_ACCEPTED);
    ASSERT_EQ(doc->m_arrResults.size(), 4u);
    EXPECT_EQ(page->Model()->Count(), 4);
    EXPECT_DOUBLE_EQ(doc->m_arrResults[3][FMR_FLOW].toDouble(), doc->m_erp.m_dErpBestFlow);
    EXPECT_FALSE(page->Model()->RowAt(3).checked);
}

// The motor-curve dialog moves the fan of the ErP check to its motor's speed
// and back: the fan's row shows each speed with the tip speed at it, and the
// other rows stay as they were.
TEST_F(ComparePage, AMotorSpeedChangeShowsItsSpeedAndTipSpeed) {
    page->SelectRecord(2);
    view->ErpCalculation();
    ASSERT_EQ(doc->m_shown.Current(), 2);
    const double diameterM = Num(doc->m_arrResults[2][FMR_DIAMETER]) / 1000;
    const QString otherSpeed = Cell(1, Model::kColSpeed);
    const QString otherTip = Cell(1, Model::kColTipSpeed);
    struct Case {
        int hint;
        double rpm;
    };
    const Case cases[] = {{HINT_MOTOR_RPM, 1200}, {HINT_MOTOR_RPM, 1470}, {HINT_MOTOR_RPM_FINAL, 960}};
    for (const Case& c : cases) {
        doc->m_arrResults[2][FMR_SPEED] = c.rpm;
        doc->UpdateAllViews(c.hint);
        // Tip speed = pi x D x n / 60 (1200 rpm is 20 turns a second).
        const double tip = 3.1415928 * diameterM * c.rpm / 60;
        EXPECT_EQ(Cell(2, Model::kColSpeed), FormatNumber(c.rpm, false)) << c.rpm;
        EXPECT_EQ(Cell(2, Model::kColTipSpeed), FormatNumber(tip, false)) << c.rpm;
        EXPECT_NEAR(page->Model()->RowAt(2).cells[Model::kColTipSpeed].value.toDouble(), tip, 1e-9) << c.rpm;
        EXPECT_EQ(Cell(1, Model::kColSpeed), otherSpeed);
        EXPECT_EQ(Cell(1, Model::kColTipSpeed), otherTip);
    }
}

TEST_F(ComparePage, PrintingNeverTouchesTheFormsInputs) {
    Tick(1);
    doc->m_wTipClearance = 2;
    doc->m_nInletKind = 1;
    doc->m_arrResults[1][FMR_TIP_CLEARANCE] = 0.0;
    doc->m_arrResults[1][FMR_INLET_KIND] = 0;
    doc->m_shown.SetCurrent(1);
    doc->UpdateAllViews(HINT_PRINT_SELECT_RESULT);
    EXPECT_EQ(doc->m_wTipClearance, 2);
    EXPECT_EQ(doc->m_nInletKind, 1);
    EXPECT_EQ(doc->m_printResult.record, 1);
    EXPECT_EQ(doc->m_printResult.tip, 0);
    EXPECT_EQ(doc->m_nParamIndex, doc->m_arrResults[1][FMR_ROW_INDEX].toInt());
    doc->UpdateAllViews(HINT_PRINT_DATASHEET);
    EXPECT_GT(doc->m_arrResults[1][FMR_PERIPHERAL_SPEED].toDouble(), 0.0);
    doc->UpdateAllViews(HINT_PRINT_SAVE_NOISE);
    EXPECT_TRUE(QFile::exists(doc->m_strImgNoise1));
    EXPECT_TRUE(QFile::exists(doc->m_strImgNoise2));
    doc->UpdateAllViews(HINT_PRINT_SAVE_COMPARE);
    EXPECT_TRUE(QFile::exists(doc->m_strImgCompare));
    // A result without flow leaves the noise images unnamed.
    doc->m_arrResults[1][FMR_FLOW] = 0.0;
    doc->m_shown.SetCurrent(1);
    doc->UpdateAllViews(HINT_PRINT_SAVE_NOISE);
    EXPECT_TRUE(doc->m_strImgNoise1.isEmpty());
    EXPECT_TRUE(doc->m_strImgNoise2.isEmpty());
}

namespace {

// What the performance chart shows, fan by fan, independent of the order
// its series were added in.
struct ChartPicture {
    struct Series {
        QList<QPointF> points;
        QColor colour;
        bool shown = false;
        bool operator==(const Series&) const = default;
    };
    std::map<int, std::vector<Series>> fans; // by record
    Series system;
    bool hasSystem = false;
    bool legend = false;
    int current = 0;
    std::vector<int> plotted;
    std::vector<QColor> backgrounds;
    QString dutyFlow, dutyPressure;
    bool operator==(const ChartPicture&) const = default;
};

ChartPicture::Series PictureOf(QXYSeries* s) {
    ChartPicture::Series p;
    p.points = s->points();
    p.colour = s->color();
    p.shown = s->isVisible();
    return p;
}

std::ostream& operator<<(std::ostream& out, const ChartPicture& p) {
    out << "fans";
    for (const auto& [h, series] : p.fans) {
        out << ' ' << h << ":";
        for (const auto& s : series)
            out << s.points.size() << (s.shown ? "+" : "-") << ',';
    }
    return out << " system " << p.hasSystem << '/' << p.system.points.size() << " legend " << p.legend
               << " current " << p.current << " duty " << p.dutyFlow.toStdString() << ' '
               << p.dutyPressure.toStdString();
}

} // namespace

// Ticks, unticks and moved working points change only their own fan's
// series; after any sequence the chart shows what a whole drawing shows, on
// the same axes. BRISANTO_CHART_SEED and BRISANTO_CHART_STEPS run other and
// longer sequences by hand.
TEST_F(ComparePage, ChangingOneFanDrawsWhatAWholeDrawingDraws) {
    // Six kept results: the three of the fixture and three more of the run.
    const size_t count = doc->m_ventilatore.m_arrSelection.size();
    for (size_t i = 3; i < 6 && i < count; ++i) {
        FANMULTIRESULT r;
        doc->m_ventilatore.GetResultValues(static_cast<int>(i * count / 6), r.m_var);
        r[FMR_SELECTION_DIAMETER] = doc->m_dDiameter;
        doc->m_arrResults.push_back(r);
        doc->m_arrResultNames.push_back(r[FMR_DESCRIPTION].toString());
    }
    doc->UpdateAllViews(HINT_COMPARISON_CHANGED);
    const int results = page->Model()->Count();
    ASSERT_GE(results, 4);
    // The system curve and the duty point shown, so the duty's moves are seen.
    settings->WriteProfileInt(QStringLiteral("Options"), QStringLiteral("GRAPHIMPIANTO"), 1);
    page->RebuildPerformanceChart();

    auto picture = [&] {
        ChartPicture p;
        CCustomChart* chart = page->GetPerformanceChart();
        std::set<QAbstractSeries*> owned;
        for (int h = 0; h < results; ++h) {
            if (!page->ChartSeries(h, 0))
                continue;
            for (int kind = 0; kind < CResultTabView::kSeriesPerResult; ++kind) {
                QXYSeries* s = page->ChartSeries(h, kind);
                owned.insert(s);
                p.fans[h].push_back(PictureOf(s));
            }
        }
        for (QAbstractSeries* s : chart->series())
            if (!owned.count(s)) {
                EXPECT_FALSE(p.hasSystem) << "two series belong to no fan";
                p.hasSystem = true;
                p.system = PictureOf(qobject_cast<QXYSeries*>(s));
            }
        p.legend = chart->legend()->isVisible();
        p.current = doc->m_shown.Current();
        for (int h = 0; h < results; ++h) {
            p.plotted.push_back(doc->m_arrResults[static_cast<size_t>(h)][FMR_PLOTTED].toInt());
            p.backgrounds.push_back(page->Model()->RowAt(page->Model()->RowOfRecord(h)).background);
        }
        p.dutyFlow = page->DutyFlowLabel()->text();
        p.dutyPressure = page->DutyPressureLabel()->text();
        return p;
    };
    auto ranges = [&] {
        std::vector<std::pair<double, double>> r;
        for (QAbstractAxis* axis : page->GetPerformanceChart()->axes()) {
            auto* value = qobject_cast<QValueAxis*>(axis);
            r.emplace_back(value->min(), value->max());
        }
        return r;
    };

    const unsigned seed = qEnvironmentVariableIsSet("BRISANTO_CHART_SEED")
                              ? qEnvironmentVariable("BRISANTO_CHART_SEED").toUInt()
                              : 20261217u;
    const int steps = qEnvironmentVariableIsSet("BRISANTO_CHART_STEPS")
                          ? qEnvironmentVariableIntValue("BRISANTO_CHART_STEPS")
                          : 40;
    std::mt19937 random(seed);
    std::vector<std::string> actions;
    for (int step = 0; step < steps; ++step) {
        const int h = static_cast<int>(random() % static_cast<unsigned>(results));
        const bool ticked = page->ChartSeries(h, 0) != nullptr;
        if (random() % 8 == 0) {
            // The page shown again: its grid refilled from the records.
            actions.push_back("refill");
            doc->UpdateAllViews(HINT_COMPARISON_CHANGED);
        } else if (random() % 3 == 0 && ticked) {
            // A click on the fan's static curve: inside its curve, or beyond it.
            const double q = doc->m_arrResults[static_cast<size_t>(h)][FMR_DUTY_FLOW].toDouble() *
                             (random() % 4 == 0 ? 100.0 : 0.8 + 0.05 * (random() % 8));
            const int index = static_cast<int>(page->GetPerformanceChart()->series().indexOf(
                page->ChartSeries(h, CResultTabView::kStaticCurve)));
            actions.push_back("move " + std::to_string(h) + " to " + std::to_string(q));
            page->OnChartClick(index, q);
        } else {
            actions.push_back((ticked ? "untick " : "tick ") + std::to_string(h));
            Tick(h, !ticked);
        }
        const ChartPicture changed = picture();
        const auto changedRanges = ranges();
        page->RebuildPerformanceChart();
        const ChartPicture whole = picture();
        const auto wholeRanges = ranges();
        std::string trail;
        for (const std::string& a : actions)
            trail += a + "; ";
        ASSERT_EQ(changed, whole) << "seed " << seed << " after: " << trail;
        ASSERT_EQ(changedRanges, wholeRanges) << "seed " << seed << ' ' << trail;
    }
}

// A tick adds its fan's fifteen series and leaves the other fans' series and
// the axes as they were while they hold the new curves.
TEST_F(ComparePage, ATickAddsOnlyItsFansSeries) {
    Tick(0);
    Tick(1);
    CCustomChart* chart = page->GetPerformanceChart();
    const QList<QAbstractSeries*> before = chart->series();
    QXYSeries* staticOf0 = page->ChartSeries(0, CResultTabView::kStaticCurve);
    ASSERT_TRUE(staticOf0);
    Tick(2);
    EXPECT_EQ(chart->series().size(), before.size() + CResultTabView::kSeriesPerResult);
    for (QAbstractSeries* s : before)
        EXPECT_TRUE(chart->series().contains(s));
    EXPECT_EQ(page->ChartSeries(0, CResultTabView::kStaticCurve), staticOf0);
    Tick(2, false);
    EXPECT_EQ(chart->series(), before);
    EXPECT_EQ(page->ChartSeries(2, CResultTabView::kStaticCurve), nullptr);
}

// Shown again, the page keeps the fans it drew while their records are as
// they were, and draws again a fan whose record changed meanwhile.
TEST_F(ComparePage, ShownAgainThePageRedrawsOnlyChangedRecords) {
    Tick(0);
    Tick(1);
    QXYSeries* first = page->ChartSeries(0, CResultTabView::kStaticCurve);
    QXYSeries* second = page->ChartSeries(1, CResultTabView::kStaticPoint);
    view->TabControl()->setCurrentIndex(0);
    view->TabControl()->setCurrentIndex(1);
    EXPECT_EQ(page->ChartSeries(0, CResultTabView::kStaticCurve), first);
    EXPECT_EQ(page->ChartSeries(1, CResultTabView::kStaticPoint), second);
    EXPECT_EQ(page->Plotted(), (std::vector<uint16_t>{0, 1}));

    // A working point moved elsewhere (the motor-curve dialog, a print):
    // the chart shows where it is now.
    const double q = doc->m_arrResults[1][FMR_FLOW].toDouble() * 0.9;
    doc->m_arrResults[1][FMR_FLOW] = q;
    view->TabControl()->setCurrentIndex(0);
    view->TabControl()->setCurrentIndex(1);
    QXYSeries* point = page->ChartSeries(1, CResultTabView::kStaticPoint);
    ASSERT_TRUE(point);
    ASSERT_EQ(point->count(), 1);
    EXPECT_DOUBLE_EQ(point->at(0).x(), q);
}

namespace {

// A kept fan whose series row is not in the catalogue any more cannot be
// loaded: the ErP command says so and opens no dialog on an all-zero best
// point.
TEST_F(ComparePage, ErpOfAFanThatCannotBeLoadedIsRefused) {
    doc->m_arrResults[1][FMR_ROW_INDEX] = 9999;
    page->SelectRecord(1);
    sink->Clear();
    view->ErpCalculation();
    EXPECT_TRUE(erpCalls.empty());
    EXPECT_EQ(sink->Texts(), QStringList{language->GetText(CResultTabView::kTextFanNotLoaded)});
}

// The noise distance: text that is no number, 0 or a negative distance is
// said and nothing is recomputed; it was dropped and the levels of the
// distance before shown under it. The field then shows the distance in use,
// which a print uses too: it went on showing "0" over levels at 2 m.
TEST_F(ComparePage, RefusedNoiseDistanceIsSaidAndNothingRecomputed) {
    page->setLocale(QLocale(QLocale::English));
    page->SelectRecord(0);
    page->OnShowNoise();
    const struct {
        const char* typed;
        int textId; // 0: the number fields' own refusal
    } cases[] = {{"abc", 0},
                 {"1,5", 0},
                 {"", 0},
                 {"0", NoiseDistance::kTextNotPositive},
                 {"0.000", NoiseDistance::kTextNotPositive}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        doc->m_dNoiseDistance = 2;
        doc->m_dWalls = 1;
        page->OnShowNoise();
        const auto* before = qobject_cast<QBarSeries*>(page->GetNoiseChart(1)->series().value(0));
        ASSERT_NE(before, nullptr);
        const double level = before->barSets().value(0)->at(8);
        sink->Clear();
        page->DistanceEdit()->setText(QString::fromLatin1(c.typed));
        page->OnRecalcLevels();
        EXPECT_EQ(sink->Texts(),
                  QStringList{c.textId ? language->GetText(c.textId) : CEditHNum::RefusedText()});
        EXPECT_EQ(doc->m_dNoiseDistance, 2);
        EXPECT_EQ(page->DistanceEdit()->text(), QStringLiteral("2"));
        EXPECT_EQ(page->DistanceEdit()->selectedText(), QStringLiteral("2"));
        const auto* after = qobject_cast<QBarSeries*>(page->GetNoiseChart(1)->series().value(0));
        ASSERT_NE(after, nullptr);
        EXPECT_EQ(after->barSets().value(0)->at(8), level);
    }
}

// The ranges of a chart's axes, in the order the chart holds them.
std::vector<std::pair<double, double>> AxisRanges(const QChart& chart) {
    std::vector<std::pair<double, double>> ranges;
    for (QAbstractAxis* axis : chart.axes())
        if (auto* value = qobject_cast<QValueAxis*>(axis))
            ranges.emplace_back(value->min(), value->max());
    return ranges;
}

// The axes show the fans ticked now, whatever was shown before: small fans
// ticked one by one on the empty chart (whose scale is larger than their
// power) get the axes a drawing of those fans alone gets, and the print's
// comparison picture changes nothing on screen.
TEST_F(ComparePage, AxesFollowTheTickedFansAndAPrintLeavesThem) {
    view->TabControl()->setCurrentIndex(0);
    view->FlowEdit()->setText(QStringLiteral("3600"));
    view->PressureEdit()->setText(QStringLiteral("80"));
    view->CalculateButton()->click();
    ASSERT_GE(doc->m_ventilatore.m_arrSelection.size(), 4u);
    doc->m_arrResults.clear();
    doc->m_arrResultNames.clear();
    for (int i = 0; i < 4; ++i)
        KeepResult(i);
    view->TabControl()->setCurrentIndex(1);
    CCustomChart* chart = page->GetPerformanceChart();
    const auto empty = AxisRanges(*chart);
    for (int record : {0, 1, 2, 3, 1}) {
        const bool on = page->ChartSeries(record, 0) == nullptr;
        Tick(record, on);
        const auto ticked = AxisRanges(*chart);
        page->RebuildPerformanceChart();
        EXPECT_EQ(ticked, AxisRanges(*chart)) << (on ? "tick " : "untick ") << record;
    }
    EXPECT_NE(AxisRanges(*chart), empty);

    const QList<QAbstractSeries*> series = chart->series();
    const auto ranges = AxisRanges(*chart);
    doc->UpdateAllViews(HINT_PRINT_SAVE_COMPARE);
    EXPECT_EQ(chart->series(), series);
    EXPECT_EQ(AxisRanges(*chart), ranges);
    ASSERT_NE(page->PrintedComparisonChart(), nullptr);
    EXPECT_EQ(AxisRanges(*page->PrintedComparisonChart()), ranges);
}

// The comparison sheet names kept results 0 to 14 in its table: its picture
// draws those of the ticked fans and no other, on axes fitted to them.
TEST_F(ComparePage, ThePrintedComparisonDrawsOnlyTheFansItsSheetNames) {
    const size_t count = doc->m_ventilatore.m_arrSelection.size();
    ASSERT_GE(count, 17u);
    // The last results of the run, the largest fans, beyond the sheet's fifteen.
    for (size_t i = 3; i < 17; ++i)
        KeepResult(static_cast<int>(i < 15 ? i : count - 17 + i));
    doc->UpdateAllViews(HINT_COMPARISON_CHANGED);
    for (int record = 0; record < 17; ++record)
        Tick(record);
    CCustomChart* chart = page->GetPerformanceChart();
    const qsizetype all = chart->series().size();
    doc->UpdateAllViews(HINT_PRINT_SAVE_COMPARE);
    const QChart* printed = page->PrintedComparisonChart();
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(chart->series().size(), all);

    // What the page draws with only the named fans ticked.
    Tick(15, false);
    Tick(16, false);
    ASSERT_EQ(chart->series().size(), all - 2 * CResultTabView::kSeriesPerResult);
    EXPECT_EQ(printed->series().size(), chart->series().size());
    EXPECT_EQ(AxisRanges(*printed), AxisRanges(*chart));
}

// The IEC 61672 A-weighting at the octave centres 63 Hz to 8 kHz (dB), as
// the standard's table gives it.
constexpr double kAWeighting[8] = {-26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};

// The A-weighted sound pressure level at `distance` m, beside `walls`
// reflecting walls, of a source with the given unweighted octave sound
// powers: each band spread over a sphere (-10 lg(4 pi r^2)), 3 dB more per
// wall (each doubles the energy), weighted, then the bands summed in energy.
double WeightedPressureByHand(const double (&power)[8], double distance, int walls) {
    double energy = 0;
    for (int b = 0; b < 8; ++b) {
        const double pressure = power[b] - 10 * std::log10(4 * 3.14159265358979 * distance * distance) +
                                10 * std::log10(std::pow(2.0, walls)) + kAWeighting[b];
        energy += std::pow(10.0, pressure / 10);
    }
    return 10 * std::log10(energy);
}

// A kept fan's level stands under the caption of the options now: kept with
// "dB" and sound power, shown after "dB(A)" and sound pressure were chosen
// and CALCOLA ran again, it reads what the same fan selected afresh reads,
// the A-weighted pressure worked out by hand from its power bands, on the
// page and on the sheet.
TEST_F(ComparePage, AKeptFansLevelFollowsTheOptionsItsCaptionFollows) {
    const FANMULTIRESULT kept = doc->m_arrResults[0];
    const double unweightedPower = Num(kept[FMR_SOUND_LEVEL]);
    settings->WriteProfileInt(QStringLiteral("Options"), QStringLiteral("DB"), 1);
    settings->WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SoundP"), 1);
    doc->m_dNoiseDistance = 3.048;
    doc->m_dWalls = 1;
    view->TabControl()->setCurrentIndex(0);
    view->CalculateButton()->click();
    view->TabControl()->setCurrentIndex(1);

    const QString caption = page->Model()->headerData(Model::kColSound, Qt::Horizontal, Qt::DisplayRole).toString();
    EXPECT_TRUE(caption.contains(QStringLiteral("dB(A)"))) << caption.toStdString();
    const double shown = page->Model()->RowAt(page->Model()->RowOfRecord(0)).cells[Model::kColSound].value.toDouble();

    // The same fan in the new run.
    std::optional<double> afresh;
    for (int i = 0; i < static_cast<int>(doc->m_ventilatore.m_arrSelection.size()) && !afresh; ++i) {
        FANMULTIRESULT r;
        doc->m_ventilatore.GetResultValues(i, r.m_var);
        if (r[FMR_DESCRIPTION] == kept[FMR_DESCRIPTION] && Num(r[FMR_SPEED]) == Num(kept[FMR_SPEED]))
            afresh = Num(r[FMR_SOUND_LEVEL]);
    }
    ASSERT_TRUE(afresh);
    EXPECT_NEAR(shown, *afresh, 1e-9);

    // By hand, from its unweighted octave sound powers.
    double power[8] = {};
    ASSERT_TRUE(OctaveSoundPowers(kept, power));
    EXPECT_NEAR(shown, WeightedPressureByHand(power, 3.048, 1), 0.01);
    EXPECT_GT(std::abs(shown - unweightedPower), 1);

    // The sheet prints that level under that caption.
    doc->m_shown.SetCurrent(0);
    doc->m_unitsB = doc->m_unitsA;
    QString text;
    EXPECT_EQ(GetTemplateValue(*doc, 28, text), FormatNumber(shown, false));
    EXPECT_TRUE(GetTemplateValue(*doc, 27, text).endsWith(QStringLiteral("[dB(A)]")));
}

// A noise distance recalculated on the noise view reaches the kept fans'
// pressure levels on the grid and on the chart's sound points and curves,
// which the page shows when it returns to the chart, or when a refused view
// sends it back there.
TEST_F(ComparePage, ANewNoiseDistanceReachesTheGridAndTheChart) {
    // Sound pressure chosen in the preferences, at 1 m.
    settings->WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SoundP"), 1);
    doc->UpdateAllViews(HINT_OPTIONS_CHANGED);
    Tick(0);
    Tick(1);
    page->SelectRecord(0);
    page->OnShowNoise();
    const auto level = [&] { return page->Model()->RowAt(page->Model()->RowOfRecord(1)).cells[Model::kColSound].value.toDouble(); };
    const double before = level();
    page->DistanceEdit()->setText(QStringLiteral("4"));
    page->OnRecalcLevels();
    ASSERT_DOUBLE_EQ(doc->m_dNoiseDistance, 4);
    // 20 lg(4 / 1): the pressure at four times the distance, 12.04 dB lower.
    EXPECT_NEAR(before - level(), 20 * std::log10(4.0), 1e-6);
    QXYSeries* point = page->ChartSeries(1, CResultTabView::kSoundPoint);
    ASSERT_NE(point, nullptr);
    ASSERT_EQ(point->count(), 1);
    EXPECT_NEAR(point->at(0).y(), level(), 1e-9);
}

// A single fan printed after "dB(A)" and sound pressure were chosen, from a
// run made with "dB" and sound power: its sheet prints, under the sound
// caption of the options now, the level those options give.
TEST_F(ComparePage, ASingleFanSheetPrintsTheLevelItsCaptionNames) {
    view->TabControl()->setCurrentIndex(0);
    view->ResultsPage()->Grid()->selectRow(0);
    settings->WriteProfileInt(QStringLiteral("Options"), QStringLiteral("DB"), 1);
    settings->WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SoundP"), 1);
    doc->m_dNoiseDistance = 2;
    doc->UpdateAllViews(HINT_OPTIONS_CHANGED);
    ASSERT_EQ(doc->m_bSingleResultPrint, 1);
    QString caption, level;
    FANMULTIRESULT printed;
    const auto seen = QObject::connect(doc.get(), &CTARVIKDoc::UpdateHint, [&](int hint) {
        if (hint != HINT_PRINT_DATASHEET)
            return;
        GetTemplateValue(*doc, 27, caption);
        GetTemplateValue(*doc, 28, level);
        printed = doc->m_arrResults[static_cast<size_t>(doc->m_shown.Current())];
    });
    {
        ReportPrintRun run(*doc);
        run.Assemble();
    }
    QObject::disconnect(seen);
    ASSERT_TRUE(caption.endsWith(QStringLiteral("[dB(A)]"))) << caption.toStdString();
    double power[8] = {};
    ASSERT_TRUE(OctaveSoundPowers(printed, power));
    EXPECT_EQ(level, FormatNumber(WeightedPressureByHand(power, 2, 0), false));
}

} // namespace

// The comparison page changes what the project file carries (the kept fans'
// ticks and working points, the noise distance and walls): each change makes
// the project modified, so closing it asks about saving.
TEST_F(ComparePage, EveryChangeTheFileCarriesMakesTheProjectModified) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a tick", [&] { Tick(2); }},
        {"reset of the ticked fans' points", [&] { page->ResetButton()->click(); }},
        {"a noise distance",
         [&] {
             page->DistanceEdit()->setText(QStringLiteral("2.5"));
             page->OnRecalcLevels();
         }},
        {"the walls",
         [&] {
             page->WallsCombo()->setCurrentIndex(3);
             page->OnRecalcLevels();
         }},
    };
    Tick(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->SetModifiedFlag(false);
        const QByteArray before = ProjectFile::ToBytes(*doc);
        c.change();
        ASSERT_NE(ProjectFile::ToBytes(*doc), before);
        EXPECT_TRUE(doc->IsModified());
    }
    // The same distance and walls again change nothing.
    doc->SetModifiedFlag(false);
    page->OnRecalcLevels();
    EXPECT_FALSE(doc->IsModified());
}

// The results page draws its chosen fan's sound curve at the noise distance
// and walls: a new distance typed on the comparison page redraws it there.
TEST_F(ComparePage, ANewNoiseDistanceRedrawsTheResultsPagesChosenFan) {
    settings->WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SoundP"), 1);
    doc->UpdateAllViews(HINT_OPTIONS_CHANGED);
    CInputTabView* results = view->ResultsPage();
    results->Grid()->selectRow(0);
    const auto soundCurve = [&] {
        const auto list = results->GetChart()->series();
        const int index = CInputTabView::ChartIndex(FanCurveSeries::kSoundCurve);
        const auto* series = index < list.size() ? qobject_cast<QXYSeries*>(list[index]) : nullptr;
        return series && series->count() > 0 ? series->at(0).y() : std::nan("");
    };
    const double before = soundCurve();
    ASSERT_FALSE(std::isnan(before));
    page->DistanceEdit()->setText(QStringLiteral("4"));
    page->OnRecalcLevels();
    // 20 lg(4 / 1) dB lower at four times the distance.
    EXPECT_NEAR(before - soundCurve(), 20 * std::log10(4.0), 1e-6);
}
