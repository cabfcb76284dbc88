// A print, a preview, a cancelled save and a preferences change leave what
// the pages show as they were: the results page keeps its chosen fan's
// chart, picture and material warning through a comparison print, a single
// fan's printed picture is of that fan, a cancelled save changes nothing in
// the project, and the display units stay those of the shown run; a colour
// chosen in the preferences reaches every open project's pages at once.
#include "ProjectWindow.h"

#include "document/ProjectFile.h"
#include "fandata/QuantityType.h"
#include "report/CurveQColor.h"
#include "ui/ComparisonTableModel.h"
#include "ui/DAOCombo.h"
#include "ui/DlgOption1.h"
#include "ui/UOMCombo.h"

#include <QLabel>
#include <QPixmap>

using namespace CommandIds;

namespace {

using PrintsLeavePages = ProjectWindow;

// What the results page and the form show of the chosen fan.
struct ResultsPageState {
    int chosenRow = -1;
    QList<QList<QPointF>> curves; // every series of the chart
    QString seriesPicture;
    QString seriesLink;
    double materialCheck = 0;
    qint64 picture = 0;

    bool operator==(const ResultsPageState&) const = default;
};

// The material warning the results grid shows for a row.
constexpr int kTipSpeedWarning = 2521;

class PrintsLeavePagesTest : public PrintsLeavePages {
protected:
    ResultsPageState ResultsState() const {
        ResultsPageState s;
        s.chosenRow = Results()->Grid()->SelectedRowId();
        for (QAbstractSeries* series : Results()->GetChart()->series())
            if (auto* xy = qobject_cast<QXYSeries*>(series))
                s.curves << xy->points();
        s.seriesPicture = Doc()->m_strSeriePicture;
        s.seriesLink = Doc()->m_strSerieLink;
        s.materialCheck = Doc()->m_dMaterialCheck;
        s.picture = Form()->Picture()->pixmap().cacheKey();
        return s;
    }
    void Tick(int record) {
        CComparisonTableModel* model = Compare()->Model();
        for (int r = 0; r < model->Count(); ++r)
            if (model->RowAt(r).record == record)
                model->setData(model->index(r, CComparisonTableModel::kColCheck), Qt::Checked,
                               Qt::CheckStateRole);
    }
    // A row whose fan differs from row `other`'s (another series or size).
    int RowUnlike(int other, int from) const {
        const QString name = ResultDescription(other).section(QLatin1Char('/'), 0, 1);
        for (int r = from; r < ResultRows(); ++r)
            if (ResultDescription(r).section(QLatin1Char('/'), 0, 1) != name)
                return r;
        return -1;
    }
    QByteArray SavedBytes() const { return ProjectFile::ToBytes(*Doc()); }
    void ChooseMaterial(const QString& name) {
        CDAOCombo* materials = Form()->Materials();
        const int index = materials->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        materials->setCurrentIndex(index);
        emit materials->activated(index);
    }
    int RowWithSpeedAndSize(double rpm, double mm) const {
        for (int r = 0; r < ResultRows(); ++r)
            if (std::abs(Results()->Grid()->CellValue(r, CInputTabView::kColSpeed).toDouble() - rpm) < 1 &&
                std::abs(Results()->Grid()->CellValue(r, CInputTabView::kColDiameter).toDouble() - mm) < 1)
                return r;
        return -1;
    }
    double LimitOfRow(int row) const {
        return Results()->Grid()->CellValue(row, CInputTabView::kColLimit).toDouble();
    }
    // A run in PPG at 75 °C for 3600 m3/h at 80 Pa: the row of 355 mm at
    // 2800 rpm, above the tip speed PPG allows at that temperature.
    int RowOfPpgRunAt75() {
        ChooseMaterial(QStringLiteral("PPG"));
        TypeInto(Form()->TemperatureEdit(), QStringLiteral("75"));
        TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
        Calculate();
        return RowWithSpeedAndSize(2800, 355);
    }
};

TEST_F(PrintsLeavePagesTest, AComparisonPrintLeavesTheResultsPageAndTheNextSingleFanPicture) {
    TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
    Calculate();
    ASSERT_GT(ResultRows(), 4) << sink->Texts().join('|').toStdString();
    ChooseResultRow(0);
    const int first = RowUnlike(0, 1);
    ASSERT_GT(first, 0);
    const int second = RowUnlike(0, first + 1);
    ASSERT_GT(second, 0);
    frame->Command(kFilePrintPreview)->trigger();
    ASSERT_EQ(printed.size(), 1u);
    const QImage chosenPicture = printed.back().picture;
    ASSERT_FALSE(chosenPicture.isNull());

    KeepResultRow(first);
    KeepResultRow(second);
    ChooseResultRow(0);
    const ResultsPageState before = ResultsState();
    ASSERT_GT(before.curves.size(), 0);
    ASSERT_GT(before.curves.front().size(), 0);

    ShowTab(1);
    Tick(0);
    Tick(1);
    for (int command : {kFilePrintPreview, kFilePrint}) {
        frame->Command(command)->trigger();
        EXPECT_NE(printed.back().picture, chosenPicture) << "the compared fans print another fan's picture";
    }
    ShowTab(0);
    EXPECT_EQ(ResultsState(), before) << "the results page changed under a comparison print";

    // The chosen row printed again: the same picture as the first time.
    frame->Command(kFilePrintPreview)->trigger();
    EXPECT_EQ(printed.back().fan, ResultDescription(0));
    EXPECT_EQ(printed.back().picture, chosenPicture);
    EXPECT_EQ(ResultsState(), before);
}

// PPG: 60 m/s up to 40 °C, 45 m/s at 80 °C. 355 mm at 2800 rpm turns at
// pi * 0.355 m * 2800 / 60 s = 52.0 m/s, above the 46.9 m/s allowed at 75 °C
// (60 - 15 * 35 / 40) and below the 60 m/s at 15 °C.
TEST_F(PrintsLeavePagesTest, ACancelledSaveLeavesTheProjectAndTheRunsWarningAsTheyWere) {
    const int row = RowOfPpgRunAt75();
    ASSERT_GE(row, 0) << sink->Texts().join('|').toStdString();
    ChooseResultRow(row);
    ASSERT_EQ(LimitOfRow(row), kTipSpeedWarning);

    const QByteArray saved = SavedBytes();
    const bool modified = Doc()->IsModified();
    TypeInto(Form()->TemperatureEdit(), QStringLiteral("15"));
    prompts.acceptSave = false;
    frame->Command(kFileSave)->trigger();
    EXPECT_EQ(SavedBytes(), saved) << "a cancelled save changed the project";
    EXPECT_EQ(Doc()->IsModified(), modified);

    // The row chosen again is judged at its run's 75 °C, on screen and paper.
    Results()->Grid()->clearSelection();
    ChooseResultRow(row);
    EXPECT_EQ(LimitOfRow(row), kTipSpeedWarning);
    frame->Command(kFilePrintPreview)->trigger();
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(Doc()->m_arrResults.size(), 0u);

    // The other way round: a run at 15 °C, 75 °C typed and a save cancelled.
    Calculate();
    ChooseResultRow(RowWithSpeedAndSize(2800, 355));
    ASSERT_EQ(LimitOfRow(RowWithSpeedAndSize(2800, 355)), 0);
    TypeInto(Form()->TemperatureEdit(), QStringLiteral("75"));
    frame->Command(kFileSave)->trigger();
    Results()->Grid()->clearSelection();
    ChooseResultRow(RowWithSpeedAndSize(2800, 355));
    EXPECT_EQ(LimitOfRow(RowWithSpeedAndSize(2800, 355)), 0);
}

TEST_F(PrintsLeavePagesTest, ASingleFanPrintCarriesTheRunsWarningWhateverIsTypedSince) {
    const int row = RowOfPpgRunAt75();
    ASSERT_GE(row, 0);
    TypeInto(Form()->TemperatureEdit(), QStringLiteral("15"));
    ChooseResultRow(row);
    // What the print appends for the chosen row carries the warning.
    double printedLimit = -1;
    const auto seen = QObject::connect(Doc(), &CTARVIKDoc::UpdateHint, [&](int hint) {
        if (hint == HINT_PRINT_DATASHEET && !Doc()->m_arrResults.empty())
            printedLimit = Doc()->m_arrResults.back()[FMR_LIMIT].toDouble();
    });
    frame->Command(kFilePrintPreview)->trigger();
    QObject::disconnect(seen);
    EXPECT_EQ(LimitOfRow(row), kTipSpeedWarning);
    EXPECT_EQ(printedLimit, kTipSpeedWarning);
}

// A temperature no material takes (400 °C) empties the form's material
// list; a row chosen then is still judged in its run's material, PPG at
// 75 °C (a walk found the row warning of no material instead).
TEST_F(PrintsLeavePagesTest, ARowIsJudgedInItsRunsMaterialWhateverTheListHoldsSince) {
    const int row = RowOfPpgRunAt75();
    ASSERT_GE(row, 0) << sink->Texts().join('|').toStdString();
    TypeInto(Form()->TemperatureEdit(), QStringLiteral("400"));
    Form()->OnTemperatureKillFocus(); // the user leaves the field
    ASSERT_EQ(Form()->Materials()->count(), 0);
    ChooseResultRow(row);
    EXPECT_EQ(LimitOfRow(row), kTipSpeedWarning);
}

// Power in hp chosen in the preferences while results are shown in kW: the
// grid, the chart and a print stay in kW until the next CALCOLA, which shows
// and prints hp everywhere.
TEST_F(PrintsLeavePagesTest, APreferencesChangeWaitsForTheNextRunOnScreenAndPaper) {
    TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
    Calculate();
    ASSERT_GT(ResultRows(), 0);
    ChooseResultRow(0);
    const QString kw = Doc()->m_unitsA.Label(Quantity::Power);
    ASSERT_EQ(kw, QStringLiteral("kW"));
    const auto powerAxis = [this] {
        for (QAbstractAxis* axis : Results()->GetChart()->axes(Qt::Vertical))
            if (axis->titleText().contains(QStringLiteral("kW")) || axis->titleText().contains(QStringLiteral("hp")))
                return axis->titleText();
        return QString();
    };
    const auto printedPowerUnit = [this] {
        QString unit;
        const auto seen = QObject::connect(Doc(), &CTARVIKDoc::UpdateHint, [&](int hint) {
            if (hint == HINT_PRINT_DATASHEET)
                unit = Doc()->m_unitsB.Label(Quantity::Power);
        });
        frame->Command(kFilePrintPreview)->trigger();
        QObject::disconnect(seen);
        return unit;
    };
    {
        DlgOption1 preferences(*Doc(), *settings.Get(), languageDb, machines, *language);
        preferences.Units(0)->setCurrentIndex(preferences.Units(0)->findText(QStringLiteral("hp")));
        preferences.findChild<QPushButton*>(QStringLiteral("ok"))->click();
    }
    EXPECT_TRUE(Results()->Grid()->HeaderText(CInputTabView::kColPower).contains(kw));
    ChooseResultRow(1);
    EXPECT_TRUE(powerAxis().contains(kw)) << powerAxis().toStdString();
    EXPECT_EQ(printedPowerUnit(), kw);

    Calculate();
    ChooseResultRow(0);
    EXPECT_TRUE(Results()->Grid()->HeaderText(CInputTabView::kColPower).contains(QStringLiteral("hp")));
    EXPECT_TRUE(powerAxis().contains(QStringLiteral("hp"))) << powerAxis().toStdString();
    EXPECT_EQ(printedPowerUnit(), QStringLiteral("hp"));
}

// Colours are the program's: series 1 set to red in the preferences reaches
// the pages of every open project at once, in the colour a print uses.
TEST_F(PrintsLeavePagesTest, ASeriesColourReachesEveryOpenProjectsPagesAtOnce) {
    // Two projects, each with two ticked kept fans and a chosen results row.
    std::vector<CTARVIKView*> forms;
    for (int project = 0; project < 2; ++project) {
        if (project > 0)
            frame->Command(kFileNew)->trigger();
        TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
        Calculate();
        ASSERT_GT(ResultRows(), 2) << sink->Texts().join('|').toStdString();
        KeepResultRow(0);
        KeepResultRow(1);
        ChooseResultRow(0);
        ShowTab(1);
        CComparisonTableModel* model = Compare()->Model();
        for (int row = 0; row < model->Count(); ++row)
            model->setData(model->index(row, CComparisonTableModel::kColCheck), Qt::Checked, Qt::CheckStateRole);
        forms.push_back(Form());
    }
    const QColor red(255, 0, 0);
    ASSERT_NE(CurveQColor(Doc()->Context(), 0), red);

    // Series 1 set to red, OK.
    preferencesAnswer = [&](CTARVIKDoc& doc, QWidget* parent) {
        DlgOption1 dialog(doc, *settings.Get(), languageDb, machines, *language, parent);
        dialog.SetChosenColor({255, 0, 0});
        dialog.OnOK();
    };
    frame->Command(kOptions)->trigger();

    ASSERT_EQ(CurveQColor(Doc()->Context(), 0), red) << "a print's colour";
    for (CTARVIKView* form : forms) {
        CResultTabView* page = form->ComparePage();
        EXPECT_EQ(page->Model()->RowAt(page->Model()->RowOfRecord(0)).background, red);
        QXYSeries* curve = page->ChartSeries(0, FanCurveSeries::kStaticCurve);
        ASSERT_NE(curve, nullptr);
        EXPECT_EQ(curve->pen().color(), red);
        // The chosen fan alone takes the table's colours: its static pressure the first.
        const auto series = form->ResultsPage()->GetChart()->series();
        const auto* results =
            qobject_cast<QXYSeries*>(series.value(CInputTabView::ChartIndex(FanCurveSeries::kStaticCurve)));
        ASSERT_NE(results, nullptr);
        EXPECT_EQ(results->pen().color(), red);
    }
}

} // namespace
