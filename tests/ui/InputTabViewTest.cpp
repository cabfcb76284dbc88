// The selection-results page on the demo catalogue, offscreen: the grid after
// CALCOLA, choosing a row and its chart, ticked rows to the comparison list,
// reset, and a picture of the form with results.

#include "ui/InputTabView.h"
#include "ChartClick.h"
#include "DemoData.h"
#include "document/TARVIKDoc.h"
#include "fandata/CoefficientTables.h"
#include "fandata/DatabaseFiles.h"
#include "fandata/EngineCoefficients.h"
#include "fandata/FanCurveMap.h"
#include "fandata/FanDataWorkbook.h"
#include "fandata/Language.h"
#include "fandata/NumberFormat.h"
#include "fandata/QuantityType.h"
#include "fandata/mradors.h"
#include "platform/RecordingMessageSink.h"
#include "ui/ComparisonTableModel.h"
#include "ui/CustomChart.h"
#include "ui/DemoTab.h"
#include "ui/EditH.h"
#include "ui/EditHNum.h"
#include "ui/FanCurveSeries.h"
#include "ui/ResultGridCtrl.h"
#include "ui/ResultTabView.h"
#include "ui/TARVIKView.h"
#include "ui/UOMCombo.h"
#include "ui/ValueTableModel.h"

#include <QChartView>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QXYSeries>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

class ResultsPage : public DemoSuite<true> {
protected:
    void SetUp() override {
        sink->Clear();
        DocumentContext context;
        context.machines = machines;
        context.language = language;
        context.messages = sink;
        doc = std::make_unique<CTARVIKDoc>(context);
        doc->OnNewDocument();
        FormContext fc;
        fc.coeffs = coeffs;
        view = std::make_unique<CTARVIKView>(doc.get(), fc);
        view->resize(1400, 860);
        view->OnInitialUpdate();
        page = view->ResultsPage();
        grid = page->Grid();
        QObject::connect(doc.get(), &CTARVIKDoc::UpdateHint, [this](int hint) { hints.push_back(hint); });
    }
    void TearDown() override {
        view.reset();
        doc.reset();
    }

    void Calculate() {
        view->FlowEdit()->setText(QStringLiteral("3600"));
        view->PressureEdit()->setText(QStringLiteral("80"));
        view->CalculateButton()->click();
        ASSERT_FALSE(doc->m_ventilatore.m_arrSelection.empty()) << sink->Texts().join('|').toStdString();
    }
    void ChooseRow(int id) {
        const int row = grid->FindRowById(id);
        ASSERT_GE(row, 0);
        grid->selectRow(row);
    }
    void ExpectClickShowsRowValues(double q, double ps);
    QXYSeries* Series(int index) const {
        const auto list = page->GetChart()->series();
        return index < list.size() ? qobject_cast<QXYSeries*>(list[index]) : nullptr;
    }
    // The curve's value at a flow, by straight lines between its samples.
    static double ValueAt(const QXYSeries* s, double q) {
        const QList<QPointF> pts = s->points();
        for (int i = 1; i < pts.size(); ++i) {
            if (pts[i - 1].x() <= q && q <= pts[i].x()) {
                const double t = (q - pts[i - 1].x()) / (pts[i].x() - pts[i - 1].x());
                return pts[i - 1].y() + t * (pts[i].y() - pts[i - 1].y());
            }
        }
        return std::nan("");
    }

    std::unique_ptr<CTARVIKDoc> doc;
    std::unique_ptr<CTARVIKView> view;
    CInputTabView* page = nullptr;
    CResultGridCtrl* grid = nullptr;
    std::vector<int> hints;
};

// How many pixels of the image's part differ from a colour by at most
// the tolerance in each channel.
int PixelsNear(const QImage& image, const QRect& part, const QColor& colour, int tolerance) {
    const QRect r = part.intersected(image.rect());
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (std::abs(qRed(p) - colour.red()) <= tolerance && std::abs(qGreen(p) - colour.green()) <= tolerance &&
                std::abs(qBlue(p) - colour.blue()) <= tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST_F(ResultsPage, GridListsEveryResultInLoopOrderInDisplayUnits) {
    Calculate();
    const auto& results = doc->m_ventilatore.m_arrSelection;
    const int n = static_cast<int>(results.size());
    ASSERT_EQ(grid->rowCount(), n);
    EXPECT_EQ(page->CountLabel()->text(), QStringLiteral("Result Number : %1").arg(n));
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(grid->RowId(i), i);
        EXPECT_EQ(grid->CellText(i, CInputTabView::kColResultIndex).toInt(), i);
        EXPECT_EQ(grid->CellText(i, CInputTabView::kColDescription),
                  results[static_cast<size_t>(i)].strDescription);
    }

    // The flow in m3/s and the pressure in Pa: the engine's record converted by hand.
    doc->SetUnit(2, 9);
    doc->UpdateAllViews(HINT_SELECTION_RESULTS);
    ASSERT_EQ(grid->rowCount(), n);
    const int i = n / 2;
    FANMULTIRESULT r;
    ASSERT_TRUE(doc->m_ventilatore.GetResultValues(i, r));
    const double flow = r[FMR_FLOW].toDouble(), total = r[FMR_TOTAL_PRESSURE].toDouble();
    const double dynamic = r[FMR_DYNAMIC_PRESSURE].toDouble(), eff = r[FMR_EFFICIENCY].toDouble();
    const double d = r[FMR_DIAMETER].toDouble(), speed = r[FMR_SPEED].toDouble();
    auto cell = [&](int c) { return grid->CellText(i, c).toDouble(); };
    EXPECT_NEAR(cell(CInputTabView::kColFlow), flow / 3600.0, flow / 3600.0 * 5e-3);
    EXPECT_NEAR(cell(CInputTabView::kColStatic), total - dynamic, std::abs(total - dynamic) * 5e-3 + 0.05);
    EXPECT_NEAR(cell(CInputTabView::kColTotal), total, total * 5e-3);
    EXPECT_NEAR(cell(CInputTabView::kColEfficiency), eff * 100, 0.05);
    EXPECT_NEAR(cell(CInputTabView::kColStaticEfficiency), eff * 100 * (total - dynamic) / total, 0.05);
    EXPECT_NEAR(cell(CInputTabView::kColSpeed), speed, speed * 5e-3);
    // Tip speed: pi x D[m] x n / 60.
    EXPECT_NEAR(cell(CInputTabView::kColTipSpeed), 3.1415928 * d / 1000.0 * speed / 60.0, 0.1);
    EXPECT_TRUE(grid->HeaderText(CInputTabView::kColFlow).contains(doc->m_unitsA.Label(2)));
    EXPECT_FALSE(grid->isColumnHidden(CInputTabView::kColFlow));
    EXPECT_TRUE(grid->isColumnHidden(CInputTabView::kColResultIndex));
}

TEST_F(ResultsPage, ChosenRowSendsTheHintAndPlotsCurvesThroughItsPoint) {
    Calculate();
    // The first and the last result: the last comes from another blade type
    // when the run covered several.
    for (int id : {0, grid->rowCount() - 1}) {
        hints.clear();
        ChooseRow(id);
        EXPECT_EQ(hints, std::vector<int>{HINT_SELECTED_FAN_CHANGED}) << id;
        EXPECT_EQ(doc->m_shown.SavedRow(), id);
        EXPECT_EQ(doc->m_nGridPos, id);
        EXPECT_EQ(doc->m_nSerieIndex, 0);
        ASSERT_EQ(page->GetChart()->series().size(), CInputTabView::kSeriesCount);
        const int row = grid->FindRowById(id);
        const double q = grid->CellValue(row, CInputTabView::kColFlow).toDouble();
        const double ps = grid->CellValue(row, CInputTabView::kColStatic).toDouble();
        const double eff = grid->CellValue(row, CInputTabView::kColEfficiency).toDouble();
        QXYSeries* statCurve = Series(FanCurveSeries::kStaticCurve);
        ASSERT_TRUE(statCurve && statCurve->count() > 10);
        EXPECT_NEAR(ValueAt(statCurve, q), ps, std::max(1.0, ps * 0.02)) << id;
        EXPECT_NEAR(ValueAt(Series(FanCurveSeries::kTotalEfficiencyCurve), q), eff, 1.0) << id;
        // Power in the display unit (kW), on the same scale as its point.
        const double power = grid->CellValue(row, CInputTabView::kColPower).toDouble();
        EXPECT_NEAR(ValueAt(Series(FanCurveSeries::kPowerCurve), q), power, power * 0.03) << id;
        // The values at the working flow, as a click on the chart shows them.
        page->ShowValuesAtFlow(q);
        const QString shownStatic = page->ValueLabel(1)->text().section(' ', -1);
        EXPECT_NEAR(shownStatic.toDouble(), ps, std::max(1.0, ps * 0.02))
            << page->ValueLabel(1)->text().toStdString();
        EXPECT_TRUE(page->ValueLabel(0)->text().startsWith(QStringLiteral("Flow m3/h ")));
        QXYSeries* point = Series(CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint));
        ASSERT_EQ(point->count(), 1);
        EXPECT_DOUBLE_EQ(point->at(0).x(), q);
        EXPECT_DOUBLE_EQ(point->at(0).y(), ps);
        // Default options: static pressure shown, total pressure and the system curve not.
        EXPECT_TRUE(statCurve->isVisible());
        EXPECT_FALSE(Series(FanCurveSeries::kTotalCurve)->isVisible());
        EXPECT_FALSE(Series(CInputTabView::kSystemCurve)->isVisible());
    }
}

TEST_F(ResultsPage, TickedRowsJoinTheComparisonList) {
    Calculate();
    ASSERT_GE(grid->rowCount(), 3);
    doc->m_dDiameter = 0;
    doc->m_dHumidity = 40;
    grid->SetChecked(grid->FindRowById(2), true);
    grid->SetChecked(grid->FindRowById(0), true);
    hints.clear();
    doc->SetModifiedFlag(false); // saved since the run
    page->AddButton()->click();
    EXPECT_TRUE(hints.empty());
    // The file carries the kept fans: closing the project now asks about saving.
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(doc->m_arrResults.size(), 2u);
    ASSERT_EQ(doc->m_arrResultNames.size(), 2u);
    const auto& sel = doc->m_ventilatore.m_arrSelection;
    for (size_t k = 0; k < 2; ++k) {
        const FANMULTIRESULT& r = doc->m_arrResults[k];
        const int index = k == 0 ? 0 : 2; // by row id, upward
        EXPECT_EQ(r[FMR_RESULT_INDEX].toInt(), index);
        EXPECT_EQ(doc->m_arrResultNames[k], sel[static_cast<size_t>(index)].strDescription);
        EXPECT_EQ(r[FMR_PLOTTED].toInt(), 0);
        // The humidity the run selected at, not one set since.
        EXPECT_DOUBLE_EQ(r[FMR_HUMIDITY].toDouble(), 0);
        EXPECT_DOUBLE_EQ(r[100].toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(r[FMR_SPEED].toDouble(), sel[static_cast<size_t>(index)].dSpeed);
    }
    for (int row = 0; row < grid->rowCount(); ++row)
        EXPECT_FALSE(grid->IsChecked(row));

    // The print command appends the chosen row, ticked or not.
    ChooseRow(1);
    doc->UpdateAllViews(HINT_PRINT_ADD_CURRENT);
    ASSERT_EQ(doc->m_arrResults.size(), 3u);
    EXPECT_EQ(doc->m_arrResults[2][FMR_RESULT_INDEX].toInt(), 1);
    EXPECT_DOUBLE_EQ(doc->m_arrResults[2][FMR_LIMIT].toDouble(), doc->m_dMaterialCheck);
}

TEST_F(ResultsPage, ResetClearsGridAndChart) {
    Calculate();
    ChooseRow(0);
    ASSERT_GT(page->GetChart()->series().size(), 0);
    doc->UpdateAllViews(HINT_RESET);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_TRUE(page->GetChart()->series().isEmpty());
}

// A unit the table never loaded has no label: the titles keep the unit
// their texts name (the base unit, which an unloaded entry shows) instead of
// losing it, as on the comparison page.
TEST_F(ResultsPage, ATitleKeepsItsUnitWhileTheUnitHasNoLabel) {
    const QString flowTitle = language->GetText(1160);
    ASSERT_TRUE(flowTitle.contains(QStringLiteral("m3/h")));
    doc->m_unitsA.Label(Quantity::Flow).clear();
    doc->UpdateAllViews(HINT_RESET);
    const auto axes = page->GetChart()->axes(Qt::Horizontal);
    ASSERT_FALSE(axes.isEmpty());
    EXPECT_EQ(axes.first()->titleText(), flowTitle);
    doc->m_unitsA.Label(Quantity::Flow) = QStringLiteral("l/s");
    doc->UpdateAllViews(HINT_RESET);
    EXPECT_EQ(axes.first()->titleText(),
              QString(flowTitle).replace(QStringLiteral("m3/h"), QStringLiteral("l/s")));
}

TEST_F(ResultsPage, ChartImageForPrinting) {
    Calculate();
    ChooseRow(0);
    doc->UpdateAllViews(HINT_PRINT_ADD_CURRENT); // the printed record
    doc->UpdateAllViews(HINT_PRINT_SAVE_CHART);
    EXPECT_TRUE(doc->m_strImgGraph.contains(QStringLiteral("grafico")));
    EXPECT_TRUE(QFileInfo::exists(doc->m_strImgGraph)) << doc->m_strImgGraph.toStdString();
    EXPECT_TRUE(sink->Texts().isEmpty());
}

TEST_F(ResultsPage, Screenshot) {
    // A first user's run: 20,000 m3/h at 400 Pa, sorted by efficiency, the
    // best fan chosen and its values read at the working flow.
    view->FlowEdit()->setText(QStringLiteral("20000"));
    view->PressureEdit()->setText(QStringLiteral("400"));
    view->CalculateButton()->click();
    ASSERT_GT(grid->rowCount(), 0);
    grid->sortByColumn(CInputTabView::kColEfficiency, Qt::DescendingOrder);
    grid->selectRow(0);
    page->ShowValuesAtFlow(grid->CellValue(0, CInputTabView::kColFlow).toDouble());
    view->resize(1500, 900);
    view->show();
    QTest::qWait(100);
    const QImage image = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(QDir::temp().filePath(QStringLiteral("brisanto_results.png"))));

    // The picture shows what the page holds: the chosen fan's static
    // pressure curve in the chart, and the chosen row marked in the grid.
    auto placeOf = [this](const QWidget* w) { return QRect(w->mapTo(view.get(), QPoint()), w->size()); };
    const QXYSeries* curve = Series(FanCurveSeries::kStaticCurve);
    ASSERT_NE(curve, nullptr);
    ASSERT_GT(curve->count(), 1);
    EXPECT_GT(PixelsNear(image, placeOf(page->GetChartCtrl()), curve->color(), 24), 100)
        << "the static pressure curve is on the picture";
    const QPalette palette = grid->palette();
    const int marked = std::max(PixelsNear(image, placeOf(grid), palette.color(QPalette::Active, QPalette::Highlight), 8),
                                PixelsNear(image, placeOf(grid), palette.color(QPalette::Inactive, QPalette::Highlight), 8));
    EXPECT_GT(marked, grid->viewport()->width() * 5) << "the chosen row is marked across the grid";
}

TEST_F(ResultsPage, APrintedRecordWithoutFlowIsPicturedWithCurvesButNoPoints) {
    Calculate();
    ChooseRow(0);
    const int curvePoints = Series(FanCurveSeries::kStaticCurve)->count();
    doc->UpdateAllViews(HINT_PRINT_ADD_CURRENT);
    ASSERT_EQ(doc->m_arrResults.size(), 1u);
    // The printed record is pictured on a chart of its own: same curves,
    // working point from the record; the page's chart is left as it is.
    const auto printed = [&](int s) { return qobject_cast<QXYSeries*>(page->PrintedChart()->series()[s]); };
    doc->UpdateAllViews(HINT_PRINT_SAVE_CHART);
    ASSERT_NE(page->PrintedChart(), nullptr);
    const FANMULTIRESULT& r = doc->m_arrResults[0];
    EXPECT_EQ(printed(FanCurveSeries::kStaticCurve)->count(), curvePoints);
    ASSERT_EQ(printed(CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint))->count(), 1);
    EXPECT_NEAR(printed(CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint))->at(0).y(),
                r[FMR_TOTAL_PRESSURE].toDouble() - r[FMR_DYNAMIC_PRESSURE].toDouble(), 1e-9);

    doc->m_arrResults[0][FMR_FLOW] = 0.0;
    doc->UpdateAllViews(HINT_PRINT_SAVE_CHART);
    EXPECT_EQ(printed(FanCurveSeries::kStaticCurve)->count(), curvePoints);
    EXPECT_TRUE(printed(FanCurveSeries::kStaticCurve)->isVisible());
    for (int s = CInputTabView::kSystemCurve; s < CInputTabView::kSeriesCount; ++s) {
        EXPECT_FALSE(printed(s)->isVisible()) << s;
        if (s > CInputTabView::kSystemCurve) {
            EXPECT_EQ(printed(s)->count(), 0) << s;
        }
    }
    // The page still shows its chosen row's working point.
    EXPECT_EQ(Series(CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint))->count(), 1);
}

TEST_F(ResultsPage, FirstResultWithoutFlowHidesTheFlowColumns) {
    Calculate();
    doc->m_ventilatore.m_arrSelection[0].dFlow = 0;
    doc->UpdateAllViews(HINT_SELECTION_RESULTS);
    for (int c : {3, 4, 5, 6, 7, 8, 9, 11})
        EXPECT_TRUE(grid->isColumnHidden(c)) << c;
    EXPECT_FALSE(grid->isColumnHidden(CInputTabView::kColSpeed));
    // An empty run leaves the grid empty and the columns as they were.
    doc->m_ventilatore.m_arrSelection.clear();
    doc->UpdateAllViews(HINT_SELECTION_RESULTS);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(page->CountLabel()->text(), QStringLiteral("Result Number : 0"));
    EXPECT_TRUE(grid->isColumnHidden(CInputTabView::kColFlow));
}

TEST_F(ResultsPage, SortingKeepsRowIds) {
    Calculate();
    grid->sortByColumn(CInputTabView::kColFlow, Qt::DescendingOrder);
    double last = 1e300;
    for (int row = 0; row < grid->rowCount(); ++row) {
        const double q = grid->CellValue(row, CInputTabView::kColFlow).toDouble();
        EXPECT_LE(q, last);
        last = q;
        EXPECT_EQ(grid->RowId(row), grid->CellText(row, CInputTabView::kColResultIndex).toInt());
    }
    const int id = grid->RowId(0);
    hints.clear();
    grid->selectRow(0);
    EXPECT_EQ(doc->m_shown.SavedRow(), id);
    EXPECT_EQ(doc->m_nGridPos, id);
}

TEST_F(ResultsPage, SystemCurveRunsThroughTheDutyAndStopsAboveTheShutOffPressure) {
    Calculate();
    ChooseRow(0);
    const int row = grid->FindRowById(0);
    QXYSeries* system = Series(CInputTabView::kSystemCurve);
    ASSERT_GT(system->count(), 2);
    // Pressure x (q / 3600)^2 through the 80 Pa duty.
    for (const QPointF& p : system->points())
        EXPECT_NEAR(p.y(), 80.0 * (p.x() / 3600.0) * (p.x() / 3600.0), 1e-6);
    PLXFan& fan = doc->m_arrSerie[0];
    const double d = grid->CellText(row, CInputTabView::kColDiameter).toDouble();
    const double n = grid->CellText(row, CInputTabView::kColSpeed).toDouble();
    const double ratio = grid->CellText(row, CInputTabView::kColDensityRatio).toDouble();
    const double p0 =
        fan.GetPressure(doc->m_nParamIndex, 1, doc->m_nInletKind, 1.0, ratio, d, n, doc->m_wTipClearance);
    const QList<QPointF> pts = system->points();
    for (int i = 0; i + 1 < pts.size(); ++i)
        EXPECT_LE(pts[i].y(), p0) << i;
    const double qmax =
        fan.GetMaxFlowAtSpeed(doc->m_nParamIndex, doc->m_wTipClearance, doc->m_nInletKind, n, d);
    EXPECT_TRUE(pts.back().y() > p0 || pts.back().x() >= qmax - qmax / 200.0 - 0.1);
}

TEST_F(ResultsPage, HoverPicksTheNearestSampleOfEachSeries) {
    Calculate();
    ChooseRow(0);
    EXPECT_DOUBLE_EQ(page->HoverX(), -1.0);
    const double q = grid->CellValue(grid->FindRowById(0), CInputTabView::kColFlow).toDouble();
    page->OnChartMouseTrack(q);
    ASSERT_EQ(page->HoverPoints().size(), static_cast<size_t>(CInputTabView::kSeriesCount));
    const QPointF near = page->HoverPoints()[FanCurveSeries::kStaticCurve];
    EXPECT_GT(page->HoverBand(), 0);
    EXPECT_LE(std::abs(near.x() - q), page->HoverBand() / 2 + 1e-9);
    EXPECT_DOUBLE_EQ(page->HoverX(), near.x());
    // The working point series has one point: that one.
    EXPECT_DOUBLE_EQ(page->HoverPoints()[CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint)].x(), q);
    page->OnChartAfterRecalcLayout();
    EXPECT_DOUBLE_EQ(page->HoverX(), -1.0);
    EXPECT_TRUE(page->HoverPoints().empty());

    // A real cursor over the shown chart.
    view->show();
    QTest::qWait(50);
    QWidget* viewport = page->GetChartCtrl()->viewport();
    QTest::mouseMove(viewport, viewport->rect().center());
    QTest::qWait(20);
    EXPECT_GE(page->HoverX(), 0);
}

TEST_F(ResultsPage, SortingUsesTheRecordsValuesNotTheTexts) {
    Calculate();
    ASSERT_GE(grid->rowCount(), 2);
    for (int column : {CInputTabView::kColEfficiency, CInputTabView::kColPower}) {
        grid->sortByColumn(column, Qt::AscendingOrder);
        for (int row = 1; row < grid->rowCount(); ++row) {
            const FANMULTIRESULT* a = page->RecordOfId(grid->RowId(row - 1));
            const FANMULTIRESULT* b = page->RecordOfId(grid->RowId(row));
            ASSERT_TRUE(a && b);
            const int slot = column == CInputTabView::kColEfficiency ? FMR_EFFICIENCY : FMR_SHAFT_POWER;
            EXPECT_LE((*a)[slot].toDouble(), (*b)[slot].toDouble()) << column << " row " << row;
        }
        // The chosen row's curves follow its record, wherever it sorted to.
        const int id = grid->RowId(grid->rowCount() - 1);
        grid->selectRow(grid->rowCount() - 1);
        EXPECT_EQ(doc->m_shown.SavedRow(), id);
        const FANMULTIRESULT& r = *page->RecordOfId(id);
        QXYSeries* point = Series(CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint));
        ASSERT_EQ(point->count(), 1);
        EXPECT_DOUBLE_EQ(point->at(0).x(), doc->ToDisplayUnit(r[FMR_FLOW].toDouble(), 2, false));
        EXPECT_DOUBLE_EQ(point->at(0).y(), doc->ToDisplayUnit(r[FMR_TOTAL_PRESSURE].toDouble() -
                                                                  r[FMR_DYNAMIC_PRESSURE].toDouble(),
                                                              9, false));
    }
    // A row equal to the row count is past the end.
    EXPECT_EQ(grid->RowId(grid->rowCount()), -1);
    EXPECT_TRUE(grid->CellText(grid->rowCount(), CInputTabView::kColFlow).isEmpty());
    EXPECT_FALSE(grid->IsChecked(grid->rowCount()));
}

TEST(ValueTableModel, EqualTextsSortByTheirValues) {
    // Two efficiencies that both show as "81.23" and a third below them.
    CValueTableModel model(2);
    std::vector<CValueTableModel::Row> rows(3);
    const double values[] = {81.2349, 81.2301, 79.5};
    for (int i = 0; i < 3; ++i) {
        rows[static_cast<size_t>(i)].id = i;
        rows[static_cast<size_t>(i)].cells = {ValueCell{},
                                              ValueCell{values[i], FormatNumber(values[i], false), {}}};
    }
    model.SetRows(rows);
    CResultGridCtrl grid;
    grid.SetSourceModel(&model);
    EXPECT_EQ(grid.CellText(0, 1), grid.CellText(1, 1));
    grid.sortByColumn(1, Qt::AscendingOrder);
    EXPECT_EQ(grid.RowId(0), 2);
    EXPECT_EQ(grid.RowId(1), 1);
    EXPECT_EQ(grid.RowId(2), 0);
    grid.sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(grid.RowId(0), 0);
    EXPECT_EQ(grid.RowId(1), 1);
    // Numbers as numbers, texts as texts.
    EXPECT_EQ(CValueTableModel::CompareValues(9.0, 10.0), -1);
    EXPECT_EQ(CValueTableModel::CompareValues(QStringLiteral("9"), QStringLiteral("10")), 1);
}

TEST_F(ResultsPage, DynamicPressureStartsAtTheLowestCatalogueFlow) {
    Calculate();
    ChooseRow(0);
    QXYSeries* dynamic = Series(FanCurveSeries::kDynamicCurve);
    QXYSeries* statCurve = Series(FanCurveSeries::kStaticCurve);
    ASSERT_TRUE(dynamic->count() > 2 && statCurve->count() > 2);
    // No flat run down to zero flow: the curve starts where the static one does.
    EXPECT_NEAR(dynamic->at(0).x(), statCurve->at(0).x(), 1e-9);
    EXPECT_GT(dynamic->at(0).x(), 0);
}

namespace {

// The number at the end of a value label ("Static pressure Pa 123.4").
double LabelNumber(const QLabel* label) {
    return label->text().section(' ', -1).toDouble();
}

// A click on the chosen row's working point shows that row's flow and
// static pressure in the values at the chosen flow.
void ResultsPage::ExpectClickShowsRowValues(double q, double ps) {
    ClickChartAt(page->GetChartCtrl(), Series(CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint)),
                 QPointF(q, ps));
    EXPECT_NEAR(LabelNumber(page->ValueLabel(0)), q, q * 0.01);
    EXPECT_NEAR(LabelNumber(page->ValueLabel(1)), ps, std::max(1.0, ps * 0.02))
        << page->ValueLabel(1)->text().toStdString();
}

} // namespace

TEST_F(ResultsPage, AChartClickShowsTheValuesInEveryFlowUnit) {
    view->show();
    struct Case {
        int unit;
        const char* label;
        double flow; // 3600 m3/h in the unit
    };
    // 3600 m3/h = 1000 l/s = 3600 / 1.6990108 cfm.
    for (const Case c : {Case{8, "m3/h", 3600.0}, Case{11, "l/s", 1000.0}, Case{12, "cfm", 2118.881}}) {
        const int index = view->FlowUnit()->findData(c.unit);
        ASSERT_GE(index, 0) << c.label;
        view->FlowUnit()->setCurrentIndex(index);
        emit view->FlowUnit()->activated(index);
        view->FlowEdit()->setText(QString::number(c.flow));
        view->PressureEdit()->setText(QStringLiteral("80"));
        QTest::mouseClick(view->CalculateButton(), Qt::LeftButton);
        ASSERT_FALSE(doc->m_ventilatore.m_arrSelection.empty()) << c.label;
        EXPECT_NEAR(doc->m_dFlow, 3600, 1) << c.label;
        ChooseRow(0);
        const int row = grid->FindRowById(0);
        const double q = grid->CellValue(row, CInputTabView::kColFlow).toDouble();
        const double ps = grid->CellValue(row, CInputTabView::kColStatic).toDouble();
        const double eff = grid->CellValue(row, CInputTabView::kColEfficiency).toDouble();
        ClickChartAt(page->GetChartCtrl(), Series(CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint)),
                     QPointF(q, ps));
        const QString flowText = page->ValueLabel(0)->text();
        EXPECT_TRUE(flowText.contains(QString::fromLatin1(c.label))) << flowText.toStdString();
        EXPECT_NEAR(LabelNumber(page->ValueLabel(0)), q, q * 0.01) << c.label;
        EXPECT_NEAR(LabelNumber(page->ValueLabel(1)), ps, std::max(1.0, ps * 0.02)) << c.label;
        EXPECT_NEAR(LabelNumber(page->ValueLabel(5)), eff, 1.0) << c.label;
        EXPECT_FALSE(page->ValueLabel(7)->text().isEmpty()) << c.label;
    }
}

TEST_F(ResultsPage, TheComparisonPageNeverChangesTheChosenRowsValues) {
    view->show();
    Calculate();
    const int last = grid->rowCount() - 1;
    ASSERT_GT(last, 0);
    // The last result (another fan) is kept and drawn on the comparison page.
    ChooseRow(last);
    doc->UpdateAllViews(HINT_PRINT_ADD_CURRENT);
    ASSERT_EQ(doc->m_arrResults.size(), 1u);
    const QString otherSeries = doc->m_arrResults[0][FMR_DESCRIPTION].toString();

    ChooseRow(0);
    const int row = grid->FindRowById(0);
    const double q = grid->CellValue(row, CInputTabView::kColFlow).toDouble();
    const double ps = grid->CellValue(row, CInputTabView::kColStatic).toDouble();
    const int pointsBefore = Series(FanCurveSeries::kStaticCurve)->count();

    view->TabControl()->setCurrentIndex(1);
    CResultTabView* compare = view->ComparePage();
    const int compareRow = compare->Model()->RowOfRecord(0);
    ASSERT_GE(compareRow, 0);
    compare->Model()->setData(compare->Model()->index(compareRow, CComparisonTableModel::kColCheck),
                              Qt::Checked, Qt::CheckStateRole);
    ASSERT_FALSE(compare->GetPerformanceChart()->series().isEmpty()) << otherSeries.toStdString();
    view->TabControl()->setCurrentIndex(0);

    // Back on the results page: the chart and a click still belong to row 0.
    EXPECT_EQ(Series(FanCurveSeries::kStaticCurve)->count(), pointsBefore);
    ExpectClickShowsRowValues(q, ps);
}

// A save with another flow unit chosen in the form (not yet calculated in
// it) leaves the results page in the units it was drawn in: a chart click
// still reads the flow under it in m3/h.
TEST_F(ResultsPage, ASaveInAnotherFormUnitLeavesTheChartsUnits) {
    view->show();
    Calculate();
    ChooseRow(0);
    const int row = grid->FindRowById(0);
    const double q = grid->CellValue(row, CInputTabView::kColFlow).toDouble();
    const double ps = grid->CellValue(row, CInputTabView::kColStatic).toDouble();
    QComboBox* unit = view->FlowUnit();
    const int cfm = unit->findData(12);
    ASSERT_GE(cfm, 0);
    unit->setCurrentIndex(cfm);
    emit unit->activated(cfm);
    doc->UpdateAllViews(HINT_SAVE_CONTROLS); // the save's first step

    ExpectClickShowsRowValues(q, ps);
}

// The chart of a row marks the duty its run selected for: a duty typed and
// saved afterwards, without CALCOLA, does not move it.
TEST_F(ResultsPage, TheDutyPointIsTheRunsAfterAnotherDutyIsSaved) {
    view->show();
    Calculate(); // 3600 m3/h, 80 Pa
    ChooseRow(0);
    ASSERT_EQ(Series(CInputTabView::ChartIndex(FanCurveSeries::kDutyPoint))->count(), 1);
    const QPointF duty = Series(CInputTabView::ChartIndex(FanCurveSeries::kDutyPoint))->at(0);
    EXPECT_DOUBLE_EQ(duty.x(), 3600);

    view->FlowEdit()->selectAll();
    QTest::keyClicks(view->FlowEdit(), QStringLiteral("5000"));
    view->PressureEdit()->selectAll();
    QTest::keyClicks(view->PressureEdit(), QStringLiteral("120"));
    doc->UpdateAllViews(HINT_SAVE_CONTROLS); // the save's first step
    ASSERT_DOUBLE_EQ(doc->m_dFlow, 5000);
    ChooseRow(1);
    ChooseRow(0);
    ASSERT_EQ(Series(CInputTabView::ChartIndex(FanCurveSeries::kDutyPoint))->count(), 1);
    EXPECT_EQ(Series(CInputTabView::ChartIndex(FanCurveSeries::kDutyPoint))->at(0), duty);
}

// Back from the comparison page (a kept fan ticked there, or none), the
// page in front shows its chosen row again: the print commands are told, are
// enabled, and a print of the results page holds the chosen row, not the
// fan the comparison page made current.
TEST_F(ResultsPage, BackFromTheComparisonPageThePrintSpeaksOfTheChosenRow) {
    view->show();
    Calculate();
    const int last = grid->rowCount() - 1;
    ASSERT_GT(last, 0);
    for (const bool tickKept : {true, false}) {
        doc->m_arrResults.clear();
        doc->m_arrResultNames.clear();
        ChooseRow(last);
        doc->UpdateAllViews(HINT_PRINT_ADD_CURRENT); // another fan kept
        ASSERT_EQ(doc->m_arrResults.size(), 1u);
        ChooseRow(0);
        const QString chosen =
            grid->CellValue(grid->FindRowById(0), CInputTabView::kColDescription).toString();
        ASSERT_NE(doc->m_arrResults[0][FMR_DESCRIPTION].toString(), chosen);

        view->TabControl()->setCurrentIndex(1);
        CResultTabView* compare = view->ComparePage();
        const int compareRow = compare->Model()->RowOfRecord(0);
        ASSERT_GE(compareRow, 0);
        compare->Model()->setData(compare->Model()->index(compareRow, CComparisonTableModel::kColCheck),
                                  tickKept ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
        std::vector<bool> told; // a fan in front whenever the frame is told to look again
        view->SetComparisonCommandListener([&] { told.push_back(doc->m_shown.FrontShowsFan()); });
        view->TabControl()->setCurrentIndex(0);

        ASSERT_FALSE(told.empty()) << tickKept;
        EXPECT_TRUE(told.back()) << tickKept;
        doc->UpdateAllViews(HINT_PRINT_ADD_CURRENT);
        const int current = doc->m_shown.Current();
        ASSERT_GE(current, 0) << tickKept;
        ASSERT_LT(static_cast<size_t>(current), doc->m_arrResults.size()) << tickKept;
        EXPECT_EQ(doc->m_arrResults[static_cast<size_t>(current)][FMR_DESCRIPTION].toString(), chosen)
            << tickKept;
        view->SetComparisonCommandListener({});
    }
}

TEST_F(ResultsPage, AChosenRowKeepsTheKeysItWasSelectedWith) {
    // One blade type, every hub geometry; then the form's hub and inlet
    // change before the row is chosen.
    Calculate();
    const int row = grid->FindRowById(0);
    const double q = grid->CellValue(row, CInputTabView::kColFlow).toDouble();
    const double ps = grid->CellValue(row, CInputTabView::kColStatic).toDouble();
    const FANMULTIRESULT* record = page->RecordOfId(0);
    ASSERT_NE(record, nullptr);
    doc->m_nIdGeometria = (*record)[FMR_GEOMETRY_SELECT].toInt() + 1000; // no such hub
    doc->m_nInletKind = 1 - (*record)[FMR_INLET_KIND].toInt();
    doc->m_wTipClearance = static_cast<int16_t>((*record)[FMR_TIP_CLEARANCE].toInt() == 2 ? 0 : 2);
    ChooseRow(0);
    QXYSeries* statCurve = Series(FanCurveSeries::kStaticCurve);
    ASSERT_TRUE(statCurve && statCurve->count() > 10);
    EXPECT_NEAR(ValueAt(statCurve, q), ps, std::max(1.0, ps * 0.02));
    page->ShowValuesAtFlow(q);
    EXPECT_NEAR(LabelNumber(page->ValueLabel(1)), ps, std::max(1.0, ps * 0.02))
        << page->ValueLabel(1)->text().toStdString();
}

TEST_F(ResultsPage, ValuesAtAFlowAreTheChosenRowsThroughAPrint) {
    Calculate();
    ChooseRow(0);
    doc->UpdateAllViews(HINT_PRINT_ADD_CURRENT);
    ASSERT_EQ(doc->m_arrResults.size(), 1u);
    const double q = doc->ToDisplayUnit(doc->m_arrResults[0][FMR_FLOW].toDouble(), 2, false);
    page->ShowValuesAtFlow(q);
    const QString fromRow = page->ValueLabel(1)->text();
    // A kept fan that turns faster is being printed: the page's values stay
    // those of its own row.
    doc->m_arrResults[0][FMR_SPEED] = doc->m_arrResults[0][FMR_SPEED].toDouble() * 1.2;
    doc->m_bSingleResultPrint = 0;
    doc->m_shown.SetCurrent(0);
    doc->m_bPrinting = 1;
    doc->UpdateAllViews(HINT_PRINT_SAVE_CHART);
    page->ShowValuesAtFlow(q);
    doc->m_bPrinting = 0;
    EXPECT_EQ(page->ValueLabel(1)->text(), fromRow);
}

// Every row of the demo duty (3600 m3/h at 80 Pa, 60 °C, 1500 m) has its
// working point on its drawn curves, and the curves start at the row's
// lowest usable flow, not at the next sample after it.
TEST_F(ResultsPage, EveryWorkingPointLiesOnItsDrawnCurves) {
    view->TemperatureEdit()->setText(QStringLiteral("60"));
    view->AltitudeEdit()->setText(QStringLiteral("1500"));
    Calculate();
    ASSERT_GT(grid->rowCount(), 0);
    for (int row = 0; row < grid->rowCount(); ++row) {
        const int id = grid->RowId(row);
        ChooseRow(id);
        const FANMULTIRESULT* rec = page->RecordOfId(id);
        ASSERT_TRUE(rec);
        const std::string name = grid->CellText(row, CInputTabView::kColDescription).toStdString();
        const double q = rec->m_var[FMR_FLOW].toDouble();
        const double qmin = doc->m_arrSerie[0].GetMinFlowAtSpeed(
            doc->m_nParamIndex, doc->m_wTipClearance, doc->m_nInletKind, rec->m_var[FMR_SPEED].toDouble(),
            rec->m_var[FMR_DIAMETER].toDouble());
        QXYSeries* statCurve = Series(FanCurveSeries::kStaticCurve);
        ASSERT_GT(statCurve->count(), 2) << name;
        EXPECT_NEAR(statCurve->at(0).x(), qmin, 1e-6) << name;
        EXPECT_GE(q, statCurve->at(0).x()) << name;
        EXPECT_LE(q, statCurve->at(statCurve->count() - 1).x()) << name;
        // The point on the curve: the static pressure read there.
        EXPECT_NEAR(ValueAt(statCurve, q),
                    Series(CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint))->at(0).y(), 1.0)
            << name;
    }
}
