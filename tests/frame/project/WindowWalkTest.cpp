// The main window driven through seeded random sequences of user actions,
// with the invariants of what it shows checked after every action: the
// commands are enabled exactly when the page in front shows a fan and act on
// that fan, typed texts change only by typing or a unit change, a save and
// reopen gives back the duty and the kept fans, and no dialog, font or
// palette change outlives its command. A print or preview leaves every page
// as it was and pictures the printed fan, a cancelled save or close leaves
// the project as it was, and the chosen row's material warning is that of
// its run's conditions. Every motor efficiency a verdict uses keeps the rule
// of a typed one (1 to 99 %), whichever door it came in by, motor-curve
// points count in order of power, a language is one the tables hold, Space
// ticks the row the cursor is on, and what the ribbon's Print puts on paper
// is the page in front (an ErP sheet only for the kept fan chosen there).
//
// BRISANTO_WALK_SEED and BRISANTO_WALK_STEPS set one walk of a given length
// (run by hand for long walks); without them a fixed set of short seeded
// walks runs. A failure prints the seed and the actions up to it; every walk
// ends with one line "actions:" and how often each action ran.
#include "ProjectWindow.h"

#include "document/AirDensity.h"
#include "document/KeptResult.h"
#include "document/MaterialWarning.h"
#include "document/ProjectFile.h"
#include "document/ProjectValueCheck.h"
#include "fandata/CatalogueLists.h"
#include "fandata/FanQuantities.h"
#include "fandata/Gas.h"
#include "fandata/QuantityType.h"
#include "fandata/VentolaCentrifuga.h"
#include "fandata/ReflectingWalls.h"
#include "fandata/SelectionRequest.h"
#include "report/ComparisonSheet.h"
#include "report/CurveQColor.h"
#include "ui/ComparisonTableModel.h"
#include "ui/DAOCombo.h"
#include "ui/DlgDiagramma.h"
#include "ui/DlgErp.h"
#include "ui/DlgOption.h"
#include "ui/DlgOption1.h"
#include "ui/DocViewTexts.h"
#include "ui/EditHNum.h"
#include "ui/print/DlgPrintOptions.h"
#include "ui/TypedNumber.h"
#include "ui/UOMCombo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QProgressDialog>
#include <QRadioButton>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QValueAxis>
#include <QTableWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace CommandIds;

namespace {

constexpr int kDefaultSteps = 30;
constexpr unsigned kDefaultSeeds[] = {1, 2, 3, 4, 5, 6};

int EnvInt(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

class WindowWalk : public ProjectWindow {
protected:
    struct Action {
        const char* name;
        void (WindowWalk::*run)();
    };

    // --- the actions ---
    void TypeValidDuty() {
        static const char* const flows[] = {"3600", "5000", "20000", "12500"};
        static const char* const pressures[] = {"80", "120", "400", "250"};
        TypeDuty(QString::fromLatin1(Pick(flows)), QString::fromLatin1(Pick(pressures)));
        RecordTexts();
    }
    void TypeRefusedText() {
        TypeInto(DutyField(), QStringLiteral("12x"));
        RecordTexts();
    }
    void TypeDecimal() {
        TypeInto(Form()->PressureEdit(), Coin() ? QStringLiteral("80.5") : QStringLiteral("400.25"));
        RecordTexts();
    }
    void EmptyAField() {
        TypeInto(DutyField(), QString());
        RecordTexts();
    }
    void PressCalculate() { Calculate(); }
    // The user reaches a page's grid only while the page is in front.
    bool InFront(int tab) const { return Form()->TabControl()->currentIndex() == tab; }
    void ChooseARow() {
        if (InFront(0) && ResultRows() > 0)
            ChooseResultRow(Index(std::min(ResultRows(), 8)));
    }
    void ClearTheRow() {
        if (InFront(0))
            Results()->Grid()->clearSelection();
    }
    void ClickTheChart() {
        const int id = InFront(0) ? Results()->Grid()->SelectedRowId() : -1;
        if (id < 0)
            return;
        const int row = Results()->Grid()->FindRowById(id);
        const double flow = Results()->Grid()->CellValue(row, CInputTabView::kColFlow).toDouble();
        m_clickedFlow = flow * (Coin() ? 1.0 : 0.9);
        Results()->ShowValuesAtFlow(m_clickedFlow);
        m_clicked = true;
    }
    void ChangeAUnit() {
        static const int flowUnits[] = {8, 9, 12};
        static const int pressureUnits[] = {45, 46, 49};
        if (Coin())
            ChooseUnit(Form()->FlowUnit(), Pick(flowUnits));
        else
            ChooseUnit(Form()->PressureUnit(), Pick(pressureUnits));
        RecordTexts();
    }
    void ChangeAUnitAndBack() {
        CUOMCombo* combo = Coin() ? Form()->FlowUnit() : Form()->PressureUnit();
        QLineEdit* edit = combo == Form()->FlowUnit() ? static_cast<QLineEdit*>(Form()->FlowEdit())
                                                      : static_cast<QLineEdit*>(Form()->PressureEdit());
        const int before = combo->currentData().toInt();
        const QString text = edit->text();
        ChooseUnit(combo, combo == Form()->FlowUnit() ? 12 : 49);
        ChooseUnit(combo, before);
        if (edit->text() != text)
            Broken("a unit changed and back shows \"" + edit->text().toStdString() + "\" for \"" +
                   text.toStdString() + "\"");
    }
    void OptionsCancelled() {
        optionsAnswer = [](CTARVIKDoc&) { return false; };
        Form()->OnSelectionOptions();
    }
    void OptionsAccepted() {
        optionsAnswer = [](CTARVIKDoc&) { return true; };
        Form()->OnSelectionOptions();
    }
    void SwitchTab() { ShowTab(1 - Form()->TabControl()->currentIndex()); }
    void KeepARow() {
        if (InFront(0) && ResultRows() > 0 && Doc()->m_arrResults.size() < 6)
            KeepResultRow(Index(std::min(ResultRows(), 8)));
    }
    void TickAKeptFan() {
        CComparisonTableModel* model = Compare()->Model();
        if (!InFront(1) || model->Count() == 0)
            return;
        const int row = Index(model->Count());
        const bool on = !model->RowAt(row).checked;
        model->setData(model->index(row, CComparisonTableModel::kColCheck), on ? Qt::Checked : Qt::Unchecked,
                       Qt::CheckStateRole);
    }
    void ChooseAKeptFan() {
        const int n = static_cast<int>(Doc()->m_arrResults.size());
        if (InFront(1) && n > 0)
            Compare()->SelectRecord(Index(n));
    }
    void DeleteAKeptFan() {
        if (Form()->TabControl()->currentIndex() == 1 && Compare()->SelectedRecord() >= 0)
            Compare()->DeleteButton()->click();
    }
    void ResetKeptFans() {
        if (Form()->TabControl()->currentIndex() == 1)
            Compare()->ResetButton()->click();
    }
    // A click on the first drawn curve of the comparison chart moves that
    // fan's working point.
    void MoveAWorkingPoint() {
        if (Form()->TabControl()->currentIndex() != 1)
            return;
        const auto list = Compare()->GetPerformanceChart()->series();
        const auto* curve = list.isEmpty() ? nullptr : qobject_cast<QXYSeries*>(list.front());
        if (!curve || curve->count() < 2)
            return;
        const double lo = curve->at(0).x(), hi = curve->at(curve->count() - 1).x();
        Compare()->OnChartClick(0, lo + (hi - lo) * (0.2 + 0.6 * Index(100) / 100.0));
    }
    void ShowNoiseOrDataSheet() {
        if (Form()->TabControl()->currentIndex() == 1)
            QTest::mouseClick(
                Compare()->ModeButton(Coin() ? CResultTabView::kModeNoise : CResultTabView::kModeDatasheet),
                Qt::LeftButton);
    }
    void OpenErp() {
        const size_t before = erpOpened.size();
        frame->Command(kErpCalculation)->trigger();
        if (erpOpened.size() > before && erpOpened.back().record != Compare()->SelectedRecord())
            Broken("ErP opened for record " + std::to_string(erpOpened.back().record));
    }
    void Preview() {
        const size_t before = printed.size();
        const size_t sheets = erpPrinted.size();
        const QString expected = ShownFanName();
        frame->Command(Coin() ? kFilePrintPreview : kFilePrint)->trigger();
        CheckErpSheetsPrinted(sheets);
        if (printed.size() == before)
            return;
        const PrintedReport& report = printed.back();
        if (Form()->TabControl()->currentIndex() == 0) {
            if (report.fan != expected)
                Broken("printed \"" + report.fan.toStdString() + "\" while the page shows \"" +
                       expected.toStdString() + "\"");
            if (report.chartPoints <= 0)
                Broken("printed an empty chart");
        } else if (!TickedNames().contains(report.fan)) {
            Broken("printed \"" + report.fan.toStdString() + "\", no ticked fan");
        }
    }
    void Save() {
        prompts.savePath = settings.Folder() + QStringLiteral("/walk%1.txp").arg(m_seed);
        frame->Command(kFileSave)->trigger();
    }
    void SaveCloseAndReopen() {
        // A project with a file of its own (one an earlier walk saved, left
        // in front by a close) saves into it; a new one where the walk saves.
        const QString own = Doc()->GetPathName();
        Save();
        const QString file = own.isEmpty() ? prompts.savePath : own;
        if (!QFile::exists(file) || Doc()->GetPathName() != file || Doc()->IsModified())
            return Broken("the save wrote no file");
        const std::vector<double> duty = {Doc()->m_dFlow, Doc()->m_dPressure, Doc()->m_dDiameter,
                                          Doc()->m_dRpm};
        const size_t kept = Doc()->m_arrResults.size();
        const auto limitsOf = [](const CTARVIKDoc& d) {
            return std::vector<double>(std::begin(d.m_dLimits), std::end(d.m_dLimits));
        };
        const std::vector<double> limits = limitsOf(*Doc());
        frame->Command(kFileClose)->trigger();
        // The closed window and its project go as the event loop's turn ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openPath = file;
        const qsizetype messagesBefore = sink->Texts().size();
        frame->Command(kFileOpen)->trigger();
        if (!Form())
            return Broken("the project did not open again");
        // An open that says something (values no project can hold, set back)
        // did not take the project as it was saved.
        const bool readAsSaved = sink->Texts().size() == messagesBefore;
        const std::vector<double> reopened = {Doc()->m_dFlow, Doc()->m_dPressure, Doc()->m_dDiameter,
                                              Doc()->m_dRpm};
        if (reopened != duty) {
            std::ostringstream out;
            out << "the reopened duty differs from the saved one:";
            for (size_t i = 0; i < duty.size(); ++i)
                out << " " << duty[i] << "/" << reopened[i];
            Broken(out.str());
        }
        if (Doc()->m_arrResults.size() != kept)
            Broken("the reopened project keeps " + std::to_string(Doc()->m_arrResults.size()) +
                   " fans, not " + std::to_string(kept));
        if (limitsOf(*Doc()) != limits)
            Broken("the reopened options differ");
        // The fields show the saved values.
        const std::pair<CEditHNum*, double> shown[] = {
            {Form()->FlowEdit(), Doc()->ToDisplayUnit(Doc()->m_dFlow, Quantity::Flow, false)},
            {Form()->PressureEdit(), Doc()->ToDisplayUnit(Doc()->m_dPressure, Quantity::Pressure, false)}};
        for (const auto& [edit, value] : shown)
            if (value != 0 && std::abs(edit->Value().value_or(0) - value) > std::abs(value) * 1e-3)
                Broken("a reopened field shows " + edit->text().toStdString());
        RecordTexts();
        if (!readAsSaved)
            return;
        // Looked at and saved again unchanged, it writes the bytes it was read from.
        const int tab = Form()->TabControl()->currentIndex();
        ShowTab(1 - tab);
        ShowTab(tab);
        if (Doc()->IsModified())
            return Broken("the reopened project is modified by being looked at");
        QFile read(file);
        const QByteArray was = read.open(QIODevice::ReadOnly) ? read.readAll() : QByteArray();
        read.close();
        Save();
        QFile written(file);
        if (!written.open(QIODevice::ReadOnly) || written.readAll() != was)
            Broken("the reopened project saved other bytes");
        RecordTexts();
    }

    // --- dialogs answered OK or Cancel, and air no density comes from ---
    // What a save would write of the project now.
    QByteArray ProjectBytes() const { return ProjectFile::ToBytes(*Doc()); }
    // The selection-limits dialog itself, with a distance and a diameter
    // limit typed, answered OK (which may be refused: the distance can be
    // one the levels cannot take) or Cancel. A cancel leaves the project as
    // the dialog found it.
    void LimitsDialog(bool ok) {
        QByteArray before;
        bool cancelled = false;
        optionsAnswer = [&](CTARVIKDoc& doc) {
            before = ProjectBytes();
            DlgOption dialog(doc, *language, settings.Get(), sink, frame.get());
            static const char* const distances[] = {"1", "1.55", "3", "0", "2.25"};
            static const char* const diameters[] = {"0", "630", "1000"};
            dialog.Edit(DlgOption::Distance)->setText(QString::fromLatin1(Pick(distances)));
            dialog.Edit(DlgOption::MaxDiameter)->setText(QString::fromLatin1(Pick(diameters)));
            if (ok)
                dialog.OnOK();
            else
                dialog.reject();
            cancelled = dialog.result() != QDialog::Accepted;
            return !cancelled;
        };
        Form()->OnSelectionOptions();
        optionsAnswer = nullptr;
        if (cancelled && ProjectBytes() != before)
            Broken(std::string("the limits dialog, ") + (ok ? "refused" : "cancelled") +
                   ", changed the project");
    }
    void LimitsDialogOk() { LimitsDialog(true); }
    void LimitsDialogCancel() { LimitsDialog(false); }
    // The preferences dialog with another power and distance unit chosen,
    // answered OK or Cancel; a cancel leaves the project as it was.
    void PreferencesDialog(bool ok) {
        const QByteArray before = ProjectBytes();
        DlgOption1 dialog(*Doc(), *settings.Get(), languageDb, machines, *language, frame.get());
        for (int u : {0, 5}) {
            QComboBox* units = dialog.Units(u);
            if (units->count() > 1)
                units->setCurrentIndex(Index(units->count()));
        }
        if (ok) {
            dialog.OnOK();
        } else {
            dialog.reject();
            if (ProjectBytes() != before)
                Broken("the preferences dialog, cancelled, changed the project");
        }
    }
    void PreferencesOk() { PreferencesDialog(true); }
    void PreferencesCancel() { PreferencesDialog(false); }
    // Air the model cannot take typed into one air field, then the density
    // button: the field is named and the density stays.
    void ImpossibleAirDensity() {
        static const char* const humidities[] = {"-20", "150"};
        static const char* const altitudes[] = {"50000", "-9000"};
        static const char* const temperatures[] = {"-273", "-300"};
        const double density = Doc()->m_dOperatingDensity;
        switch (Index(3)) {
        case 0:
            TypeInto(Form()->HumidityEdit(), QString::fromLatin1(Pick(humidities)));
            break;
        case 1:
            TypeInto(Form()->AltitudeEdit(), QString::fromLatin1(Pick(altitudes)));
            break;
        default:
            TypeInto(Form()->TemperatureEdit(), QString::fromLatin1(Pick(temperatures)));
            break;
        }
        RecordTexts();
        const qsizetype said = sink->Texts().size();
        Form()->OnCalculateDensity();
        if (sink->Texts().size() == said)
            Broken("air no density comes from was not refused");
        if (Doc()->m_dOperatingDensity != density)
            Broken("the density changed for air no density comes from");
    }
    // Air a density comes from, typed back.
    void PossibleAir() {
        static const char* const temperatures[] = {"15", "40", "-10"};
        static const char* const altitudes[] = {"0", "1000"};
        static const char* const humidities[] = {"0", "50"};
        TypeInto(Form()->TemperatureEdit(), QString::fromLatin1(Pick(temperatures)));
        TypeInto(Form()->AltitudeEdit(), QString::fromLatin1(Pick(altitudes)));
        TypeInto(Form()->HumidityEdit(), QString::fromLatin1(Pick(humidities)));
        RecordTexts();
    }

    // Hot humid air typed, then the density button or CALCOLA: air whose
    // vapour would reach its pressure is refused and selects nothing (the
    // listed density is checked after every step).
    void HotHumidAir() {
        static const char* const temperatures[] = {"120", "150", "200"};
        static const char* const humidities[] = {"5", "10", "30", "50", "90"};
        static const char* const altitudes[] = {"0", "2000"};
        TypeInto(Form()->TemperatureEdit(), QString::fromLatin1(Pick(temperatures)));
        TypeInto(Form()->HumidityEdit(), QString::fromLatin1(Pick(humidities)));
        TypeInto(Form()->AltitudeEdit(), QString::fromLatin1(Pick(altitudes)));
        RecordTexts();
        const auto value = [](CEditHNum* edit) { return edit->Value().value_or(0); };
        const bool impossible =
            ImpossibleAirInput(CGas(), value(Form()->TemperatureEdit()), value(Form()->HumidityEdit()),
                               value(Form()->AltitudeEdit()), Doc()->m_dDepressione) != AirInput::None;
        const double density = Doc()->m_dOperatingDensity;
        const qsizetype said = sink->Texts().size();
        if (Coin())
            Form()->OnCalculateDensity();
        else
            Calculate();
        if (impossible && (sink->Texts().size() == said || Doc()->m_dOperatingDensity != density))
            Broken("hot humid air no density comes from was taken");
    }
    // The project saved with values no project can hold (as a damaged or
    // hand-made file holds them) and opened: they are set back and named.
    void OpenImpossibleProject() {
        struct Damage {
            const char* what;
            void (*apply)(ProjectFields&);
        };
        static const Damage damages[] = {
            {"altitude 1e308", [](ProjectFields& f) { f.m_dAltitude = 1e308; }},
            {"temperature -1e308", [](ProjectFields& f) { f.m_dTemperature = -1e308; }},
            {"density -1", [](ProjectFields& f) { f.m_dOperatingDensity = f.m_dDensity = -1; }},
            {"efficiency -20 %", [](ProjectFields& f) { f.m_dLimits[0] = -20; }},
            {"power 1e308 W", [](ProjectFields& f) { f.m_dLimits[1] = 1e308; }},
            {"steam", [](ProjectFields& f) { f.m_dTemperature = 200, f.m_dHumidity = 50; }},
            {"no air pressure", [](ProjectFields& f) { f.m_dDepressione = 2e5; }},
        };
        ProjectFields file = *Doc();
        const Damage& damage = Pick(damages);
        damage.apply(file);
        if (Coin())
            Pick(damages).apply(file);
        // Where the walk saves, so later saves of this project go there too.
        const QString path = settings.Folder() + QStringLiteral("/walk%1.txp").arg(m_seed);
        QString message;
        if (!ProjectFile::Write(path, file, message))
            return Broken("cannot write " + path.toStdString());
        // An open project's own file is shown, not read again.
        if (Doc()->GetPathName() == path)
            frame->Command(kFileClose)->trigger();
        AfterClose();
        const qsizetype said = sink->Texts().size();
        openPath = path;
        frame->Command(kFileOpen)->trigger();
        if (!Form() || Doc()->GetPathName() != path)
            return Broken(std::string("the project with ") + damage.what + " did not open");
        if (sink->Texts().size() == said)
            Broken(std::string("the project with ") + damage.what + " opened without a word");
        m_read = true;
        RecordTexts();
    }

    static inline const Action kActions[] = {
        {"type a duty", &WindowWalk::TypeValidDuty},
        {"type refused text", &WindowWalk::TypeRefusedText},
        {"type a decimal", &WindowWalk::TypeDecimal},
        {"empty a field", &WindowWalk::EmptyAField},
        {"CALCOLA", &WindowWalk::PressCalculate},
        {"CALCOLA", &WindowWalk::PressCalculate},
        {"choose a row", &WindowWalk::ChooseARow},
        {"choose a row", &WindowWalk::ChooseARow},
        {"clear the row", &WindowWalk::ClearTheRow},
        {"click the chart", &WindowWalk::ClickTheChart},
        {"change a unit", &WindowWalk::ChangeAUnit},
        {"change a unit and back", &WindowWalk::ChangeAUnitAndBack},
        {"options, Cancel", &WindowWalk::OptionsCancelled},
        {"options, OK", &WindowWalk::OptionsAccepted},
        {"switch tab", &WindowWalk::SwitchTab},
        {"switch tab", &WindowWalk::SwitchTab},
        {"keep a row", &WindowWalk::KeepARow},
        {"tick a kept fan", &WindowWalk::TickAKeptFan},
        {"choose a kept fan", &WindowWalk::ChooseAKeptFan},
        {"delete a kept fan", &WindowWalk::DeleteAKeptFan},
        {"reset kept fans", &WindowWalk::ResetKeptFans},
        {"move a working point", &WindowWalk::MoveAWorkingPoint},
        {"noise or data sheet", &WindowWalk::ShowNoiseOrDataSheet},
        {"ErP", &WindowWalk::OpenErp},
        {"print or preview", &WindowWalk::Preview},
        {"save", &WindowWalk::Save},
        {"save, close, reopen", &WindowWalk::SaveCloseAndReopen},
        // Dialogs answered OK and Cancel, and air no density comes from.
        {"limits dialog, OK", &WindowWalk::LimitsDialogOk},
        {"limits dialog, Cancel", &WindowWalk::LimitsDialogCancel},
        {"preferences, OK", &WindowWalk::PreferencesOk},
        {"preferences, Cancel", &WindowWalk::PreferencesCancel},
        {"impossible air, density button", &WindowWalk::ImpossibleAirDensity},
        {"possible air", &WindowWalk::PossibleAir},
        {"hot humid air", &WindowWalk::HotHumidAir},
        {"open a project holding impossible values", &WindowWalk::OpenImpossibleProject},
    };

    // --- prints, cancelled saves and closes ---
    // What every page shows and what a save would write, to compare before
    // and after a step that must change none of it.
    struct PagesState {
        int tab = -1;
        int chosenRow = -1;
        QList<QList<QPointF>> resultsChart;
        QStringList comparisonChart;
        QList<QPointF> comparisonAxes; // each axis' ends
        QStringList comparisonGrid;    // each row's cells and colour
        int comparisonSelected = -1;
        qint64 picture = 0;
        QString seriesPicture, seriesLink;
        double materialCheck = 0;
        QByteArray project;
        bool modified = false;
        bool operator==(const PagesState&) const = default;
    };
    PagesState PagesNow() const {
        PagesState p;
        p.tab = Form()->TabControl()->currentIndex();
        p.chosenRow = Results()->Grid()->SelectedRowId();
        for (QAbstractSeries* series : Results()->GetChart()->series())
            if (auto* xy = qobject_cast<QXYSeries*>(series))
                p.resultsChart << xy->points();
        for (QAbstractSeries* series : Compare()->GetPerformanceChart()->series())
            if (auto* xy = qobject_cast<QXYSeries*>(series))
                p.comparisonChart << xy->name() + QString::number(xy->count());
        for (QAbstractAxis* axis : Compare()->GetPerformanceChart()->axes())
            if (auto* value = qobject_cast<QValueAxis*>(axis))
                p.comparisonAxes << QPointF(value->min(), value->max());
        for (int r = 0; r < Compare()->Model()->Count(); ++r) {
            QString row = Compare()->Model()->RowAt(r).background.name();
            for (const ValueCell& cell : Compare()->Model()->RowAt(r).cells)
                row += QLatin1Char('|') + cell.text;
            p.comparisonGrid << row;
        }
        p.comparisonSelected = Compare()->SelectedRecord();
        p.picture = Form()->Picture()->pixmap().cacheKey();
        p.seriesPicture = Doc()->m_strSeriePicture;
        p.seriesLink = Doc()->m_strSerieLink;
        p.materialCheck = Doc()->m_dMaterialCheck;
        p.project = ProjectFile::ToBytes(*Doc());
        p.modified = Doc()->IsModified();
        return p;
    }
    // The chosen row's working point as the grid shows it.
    QPointF ChosenWorkingPoint() const {
        const int row = Results()->Grid()->FindRowById(Results()->Grid()->SelectedRowId());
        return {Results()->Grid()->CellValue(row, CInputTabView::kColFlow).toDouble(),
                Results()->Grid()->CellValue(row, CInputTabView::kColStatic).toDouble()};
    }
    void PrintFromPage(int tab, int command) {
        if (!InFront(tab) || !Enabled(command))
            return;
        const PagesState before = PagesNow();
        const size_t count = printed.size();
        const size_t sheets = erpPrinted.size();
        const QString fan = tab == 0 ? ShownFanName() : QString();
        const QPointF point = tab == 0 ? ChosenWorkingPoint() : QPointF();
        frame->Command(command)->trigger();
        CheckErpSheetsPrinted(sheets);
        if (!(PagesNow() == before))
            Broken("a print or preview changed what the pages show or the project");
        if (tab != 0 || printed.size() == count)
            return;
        // The single fan's picture is of that fan: its working point where the grid has it.
        const QPointF drawn = printed.back().workingPoint;
        if (printed.back().fan != fan || std::abs(drawn.x() - point.x()) > std::abs(point.x()) * 1e-3 ||
            std::abs(drawn.y() - point.y()) > std::max(std::abs(point.y()) * 1e-2, 0.5))
            Broken("the printed picture of \"" + fan.toStdString() + "\" has its working point at " +
                   std::to_string(drawn.x()) + ", " + std::to_string(drawn.y()));
    }
    void SingleFanPrint() { PrintFromPage(0, kFilePrint); }
    void SingleFanPreview() { PrintFromPage(0, kFilePrintPreview); }
    void ComparisonPrint() { PrintFromPage(1, kFilePrint); }
    void ComparisonPreview() { PrintFromPage(1, kFilePrintPreview); }
    void SaveCancelled() {
        const QByteArray before = ProjectFile::ToBytes(*Doc());
        const bool modified = Doc()->IsModified();
        prompts.savePath = settings.Folder() + QStringLiteral("/walk%1.txp").arg(m_seed);
        prompts.acceptSave = false;
        frame->Command(kFileSave)->trigger();
        prompts.acceptSave = true;
        if (ProjectFile::ToBytes(*Doc()) != before || Doc()->IsModified() != modified)
            Broken("a cancelled save changed the project");
    }
    // A typed duty makes the project modified, so a close asks about it.
    void MakeModified() {
        if (!Doc()->IsModified())
            TypeValidDuty();
    }
    void AfterClose() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    void CloseProject(bool cancel) {
        MakeModified();
        const PagesState before = PagesNow();
        const qsizetype windows = frame->Children().size();
        const int asked = prompts.closeQuestions;
        prompts.closeAnswer = cancel ? DocumentPrompts::Answer::Cancel : DocumentPrompts::Answer::No;
        frame->Command(kFileClose)->trigger();
        prompts.closeAnswer = DocumentPrompts::Answer::No;
        AfterClose();
        if (prompts.closeQuestions != asked + 1)
            return Broken("the close of a modified project asked " +
                          std::to_string(prompts.closeQuestions - asked) + " times");
        if (cancel) {
            if (!Form() || !(PagesNow() == before))
                Broken("a cancelled close changed the project or its pages");
            return;
        }
        if (frame->Children().size() != windows - 1)
            return Broken("the project window stayed open after No");
        if (!Form())
            frame->Command(kFileNew)->trigger();
        RecordTexts();
    }
    void CloseProjectCancel() { CloseProject(true); }
    void CloseProjectNo() { CloseProject(false); }
    void CloseMainWindow(bool cancel) {
        MakeModified();
        const PagesState before = PagesNow();
        int modified = 0;
        for (CChildFrame* child : frame->Children())
            modified += child->Document() && child->Document()->IsModified() ? 1 : 0;
        const int asked = prompts.closeQuestions;
        prompts.closeAnswer = cancel ? DocumentPrompts::Answer::Cancel : DocumentPrompts::Answer::No;
        const bool closed = frame->close();
        prompts.closeAnswer = DocumentPrompts::Answer::No;
        AfterClose();
        // Cancel ends the close at the first question; No is said to each.
        const int expected = cancel ? 1 : modified;
        if (prompts.closeQuestions != asked + expected)
            return Broken("closing the main window with " + std::to_string(modified) +
                          " modified projects asked " + std::to_string(prompts.closeQuestions - asked) + " times");
        if (cancel) {
            if (closed || !frame->isVisible() || !Form() || !(PagesNow() == before))
                Broken("a cancelled close of the main window changed the project or closed it");
            return;
        }
        if (!closed || !frame->Children().isEmpty())
            return Broken("the main window stayed open after No");
        // The program starts again, on a new project.
        frame->show();
        frame->Command(kFileNew)->trigger();
        RecordTexts();
    }
    void CloseMainWindowCancel() { CloseMainWindow(true); }
    void CloseMainWindowNo() { CloseMainWindow(false); }

    // --- sound options and colours with fans kept, many fans printed ---
    // The preferences through the window's Options command, as the user
    // opens them: `change` sets what the user changes, then OK or Cancel.
    void Preferences(const std::function<void(DlgOption1&)>& change, bool ok) {
        preferencesAnswer = [&](CTARVIKDoc& doc, QWidget* parent) {
            DlgOption1 dialog(doc, *settings.Get(), languageDb, machines, *language, parent);
            change(dialog);
            if (ok)
                dialog.OnOK();
            else
                dialog.reject();
        };
        frame->Command(kOptions)->trigger();
        preferencesAnswer = nullptr;
    }
    // dB or dB(A), sound power or pressure, sometimes a new noise distance
    // on the comparison page, then sometimes CALCOLA again.
    void ChangeSoundOptions() {
        const int db = Index(2), pressure = Index(2);
        Preferences(
            [&](DlgOption1& d) {
                d.NoiseType()->setCurrentIndex(db);
                d.NoiseScale()->setCurrentIndex(pressure);
            },
            true);
        if (InFront(1) && Coin()) {
            static const char* const distances[] = {"1", "3.048", "2.5"};
            Compare()->DistanceEdit()->setText(QString::fromLatin1(Pick(distances)));
            Compare()->WallsCombo()->setCurrentIndex(Index(Compare()->WallsCombo()->count()));
            Compare()->OnRecalcLevels();
        }
        if (Coin())
            Calculate();
    }
    // A series colour chosen in the preferences, answered OK or Cancel (the
    // colour is kept either way).
    void ChooseASeriesColour() {
        const int series = 1 + Index(17);
        const RgbColor colour{static_cast<uint8_t>(Index(256)), static_cast<uint8_t>(Index(256)),
                              static_cast<uint8_t>(Index(256))};
        Preferences(
            [&](DlgOption1& d) {
                d.SeriesNumber()->setText(QString::number(series));
                d.SetChosenColor(colour);
            },
            Coin());
    }
    // Up to 17 fans kept from the results page and all ticked on the
    // comparison page, then the print options with the comparison sheet:
    // they name the ticked fans the sheet leaves out, and a print that goes
    // on pictures only the fans the sheet names.
    void PrintManyFans() {
        if (ResultRows() == 0)
            return;
        ShowTab(0);
        for (size_t kept = Doc()->m_arrResults.size(); kept < 17; ++kept)
            KeepResultRow(Index(std::min(ResultRows(), 8)));
        ShowTab(1);
        CComparisonTableModel* model = Compare()->Model();
        for (int row = 0; row < model->Count(); ++row)
            if (!model->RowAt(row).checked)
                model->setData(model->index(row, CComparisonTableModel::kColCheck), Qt::Checked,
                               Qt::CheckStateRole);
        CheckInvariants();
        const ComparisonSheet::Fans fans = ComparisonSheet::PlottedFans(*Doc());
        const QByteArray before = ProjectBytes();
        const bool modified = Doc()->IsModified();
        QStringList asked;
        const bool goOn = Coin();
        DlgPrintOptions options(*Doc(), *settings.Get(), [this](int id) { return language->GetText(id); });
        options.SetAskOkCancel([&](const QString& question) {
            asked << question;
            return goOn;
        });
        options.SwitchBox(6)->setChecked(true);
        options.accept();
        if (fans.leftOut.empty() != asked.isEmpty())
            return Broken("the print options asked " + std::to_string(asked.size()) + " times with " +
                          std::to_string(fans.leftOut.size()) + " fans left out");
        for (const QString& name : ComparisonSheet::Names(*Doc(), fans.leftOut))
            if (!asked.isEmpty() && !asked.front().contains(name))
                return Broken("the question does not name \"" + name.toStdString() + "\"");
        if (options.result() != QDialog::Accepted) {
            if (ProjectBytes() != before || Doc()->IsModified() != modified)
                Broken("a print stopped at the question changed the project");
            return;
        }
        PrintFromPage(1, kFilePrint);
        const QChart* picture = Compare()->PrintedComparisonChart();
        const qsizetype drawn = picture ? picture->series().size() : 0;
        const qsizetype named = static_cast<qsizetype>(fans.named.size()) * CResultTabView::kSeriesPerResult;
        if (drawn != named && drawn != named + 1)
            Broken("the printed comparison draws " + std::to_string(drawn) + " series for " +
                   std::to_string(fans.named.size()) + " named fans");
    }

    // The caption of a sound mode (0 power, 1 pressure, plus 10 A-weighted).
    QString SoundCaption(int mode) const {
        QString title = DocText(Doc(), mode % 10 == 1 ? 1503 : 1010);
        if (mode >= 10)
            title.replace(QStringLiteral("dB"), QStringLiteral("dB(A)"));
        return title;
    }

    static const std::vector<Action>& SoundColourAndManyFansActions() {
        static const std::vector<Action> actions = {
            {"sound options, kept fans", &WindowWalk::ChangeSoundOptions},
            {"preferences' colour", &WindowWalk::ChooseASeriesColour},
            {"many fans ticked, printed", &WindowWalk::PrintManyFans},
        };
        return actions;
    }

    // What the pages show of sound and colour, and the comparison chart's
    // axes. Each caption and the values under it follow one set of
    // options: the comparison grid's and chart's the options now, the
    // results grid's those of its run. Every fan on the comparison chart is
    // named by a ticked row in its colour (the legend when it is alone), the
    // colour a print uses; the chart's axes are those of a drawing afresh.
    void CheckSoundColourAndAxes() {
        CTARVIKDoc& doc = *Doc();
        const QString caption = SoundColumnTitle(&doc);
        const CComparisonTableModel* model = Compare()->Model();
        if (model->headerData(CComparisonTableModel::kColSound, Qt::Horizontal, Qt::DisplayRole).toString() != caption)
            return Broken("the comparison grid's sound caption is not \"" + caption.toStdString() + "\"");
        // The levels worked out for the mode the caption names, a pressure
        // at the project's distance and walls.
        int mode = -1;
        for (int m : {0, 1, 10, 11})
            if (SoundCaption(m) == caption)
                mode = m;
        if (mode < 0)
            return Broken("the sound caption \"" + caption.toStdString() + "\" names no sound mode");
        KeptFanCache cache;
        for (int r = 0; r < model->Count(); ++r) {
            const int h = model->RowAt(r).record;
            if (h < 0 || static_cast<size_t>(h) >= doc.m_arrResults.size())
                continue;
            const FANMULTIRESULT& rec = doc.m_arrResults[static_cast<size_t>(h)];
            const double shown = model->RowAt(r).cells[CComparisonTableModel::kColSound].value.toDouble();
            double expected = 0;
            PLXFan fan(coeffs);
            KeptResultParams p;
            if (Num(rec[FMR_FLOW]) > 0 && LoadResultFan(machines, rec, h, fan, p, &cache))
                expected = fan.GetSoundLevel(Num(rec[FMR_FLOW]), Num(rec[FMR_SPEED]), Num(rec[FMR_DIAMETER]), p.row,
                                             Num(rec[FMR_TOTAL_PRESSURE]), Num(rec[FMR_EFFICIENCY]), p.tip + 1,
                                             p.bladeCount, doc.m_dNoiseDistance,
                                             ReflectingWalls::Count(doc.m_dWalls), p.inlet, mode);
            if (std::abs(shown - expected) > 1e-6)
                return Broken("kept fan " + std::to_string(h) + " reads " + std::to_string(shown) + " under \"" +
                              caption.toStdString() + "\", which gives " + std::to_string(expected));
            const QXYSeries* point = Compare()->ChartSeries(h, FanCurveSeries::kSoundPoint);
            if (point && point->count() == 1 && std::abs(point->at(0).y() - shown) > 1e-6)
                return Broken("kept fan " + std::to_string(h) + "'s sound point is not its grid's level");
        }
        // The results grid: its caption and its levels are its run's.
        if (ResultRows() > 0) {
            const QString runCaption = SoundCaption(static_cast<int>(doc.m_ventilatore.Request()[REQ_SOUND_OPTION]));
            if (Results()->Grid()->HeaderText(CInputTabView::kColSound) != runCaption)
                return Broken("the results grid's sound caption is not its run's \"" + runCaption.toStdString() +
                              "\"");
        }
        // Colours and names on the comparison chart.
        CCustomChart* chart = Compare()->GetPerformanceChart();
        if (InFront(1) && chart->axes(Qt::Vertical).size() > 2) {
            const auto* sound = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(2));
            if (sound && sound->titleText() != caption)
                return Broken("the sound axis reads \"" + sound->titleText().toStdString() + "\"");
        }
        const QStringList ticked = TickedNames();
        for (int r = 0; r < model->Count(); ++r) {
            const int h = model->RowAt(r).record;
            const QXYSeries* curve = Compare()->ChartSeries(h, FanCurveSeries::kStaticCurve);
            if (!curve)
                continue;
            if (!model->RowAt(r).checked)
                return Broken("fan " + std::to_string(h) + " is drawn without its tick");
            const QColor own = CurveQColor(doc.Context(), h);
            if (model->RowAt(r).background != own)
                return Broken("fan " + std::to_string(h) + "'s row is not in the colour a print uses");
            const QColor expected = ticked.size() == 1 ? CurveQColor(doc.Context(), 0) : own;
            if (curve->pen().color() != expected)
                return Broken("fan " + std::to_string(h) + "'s curve is not in the colour a print uses");
        }
        if (ticked.size() == 1 && !chart->legend()->isVisible())
            return Broken("a fan alone on the chart without its legend");
        // The axes of a drawing afresh of the ticked fans, on the chart in
        // sight (one out of sight is drawn again when it is shown).
        if (!InFront(1) || Compare()->ViewMode() != CResultTabView::kModePerformance)
            return;
        const auto ranges = [chart] {
            std::vector<std::pair<double, double>> r;
            for (QAbstractAxis* axis : chart->axes())
                if (auto* value = qobject_cast<QValueAxis*>(axis))
                    r.emplace_back(value->min(), value->max());
            return r;
        };
        const auto shownRanges = ranges();
        Compare()->RebuildPerformanceChart();
        if (ranges() != shownRanges)
            Broken("the comparison chart's axes are not those of a drawing afresh of its fans");
    }

    static const std::vector<Action>& PrintSaveCloseActions() {
        static const std::vector<Action> actions = {
            {"single-fan print", &WindowWalk::SingleFanPrint},
            {"single-fan preview", &WindowWalk::SingleFanPreview},
            {"comparison print", &WindowWalk::ComparisonPrint},
            {"comparison preview", &WindowWalk::ComparisonPreview},
            {"save, Cancel", &WindowWalk::SaveCancelled},
            {"close the project, Cancel", &WindowWalk::CloseProjectCancel},
            {"close the project, No", &WindowWalk::CloseProjectNo},
            {"close the main window, Cancel", &WindowWalk::CloseMainWindowCancel},
            {"close the main window, No", &WindowWalk::CloseMainWindowNo},
        };
        return actions;
    }

    // --- side doors: the motor curve, the ErP print, languages, keys ---
    // The ErP dialog whose motor-curve dialog the walk types into.
    class CurveDlgErp : public DlgErp {
    public:
        CurveDlgErp(CTARVIKDoc* doc, QWidget* parent, std::function<void(CDlgDiagramma&)> type)
            : DlgErp(doc, QStringLiteral("walk"), parent), m_pCurveDoc(doc), m_type(std::move(type)) {}

    protected:
        void RunMotorCurveDialog() override {
            CDlgDiagramma curve(m_pCurveDoc, this);
            m_type(curve);
        }

    private:
        CTARVIKDoc* m_pCurveDoc;
        std::function<void(CDlgDiagramma&)> m_type;
    };
    static void ChooseIn(QComboBox* combo, int index) {
        if (!combo || index < 0 || index >= combo->count())
            return;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // Points of a motor curve around the power the fan needs: 70, 78, 84 and
    // 86 % at 0.5, 0.8, 1.25 and 2 times it. In order of power or shuffled,
    // with a speed drive they give 78 + 6 x 0.2 / 0.45 = 80.667 % there.
    static std::vector<std::vector<QString>> CurvePoints(double pm, double rpm) {
        const double powers[] = {0.5, 0.8, 1.25, 2.0}, efficiencies[] = {70, 78, 84, 86},
                     speeds[] = {1.03, 1.01, 0.99, 0.96};
        std::vector<std::vector<QString>> rows;
        for (int i = 0; i < 4; ++i)
            rows.push_back({TypedNumber::PlainText(powers[i] * pm), TypedNumber::PlainText(efficiencies[i]),
                            TypedNumber::PlainText(std::round(speeds[i] * rpm))});
        return rows;
    }
    static constexpr double kShuffledCurveEfficiency = 78 + 6 * 0.2 / 0.45;
    static void TypeCurve(CDlgDiagramma& curve, const std::vector<std::vector<QString>>& rows) {
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            for (int c = 0; c < curve.Grid()->columnCount(); ++c)
                curve.SetCell(r, c, rows[static_cast<size_t>(r)][static_cast<size_t>(c)]);
    }
    // The ErP dialog with a motor curve typed: possible points, impossible
    // ones (an efficiency outside 1 to 99 %, a power of 0) or possible ones
    // out of order. A verdict comes only from a motor efficiency of 1 to 99 %.
    // The user goes to the comparison page and chooses a kept fan for the
    // ErP command, keeping a listed row first when none is kept; false when
    // there is none.
    bool ChooseAFanForErp() {
        if (Doc()->m_arrResults.empty()) {
            ShowTab(0);
            if (ResultRows() == 0) {
                TypeValidDuty();
                Calculate();
            }
            if (ResultRows() == 0)
                return false;
            KeepResultRow(Index(std::min(ResultRows(), 8)));
        }
        const int n = static_cast<int>(Doc()->m_arrResults.size());
        if (n == 0)
            return false;
        ShowTab(1);
        const int record = Index(n);
        Compare()->SelectRecord(record);
        // Ticked, so the page shows it and Print is on, most times.
        CComparisonTableModel* model = Compare()->Model();
        if (const int row = model->RowOfRecord(record); row >= 0 && Index(4) > 0)
            model->setData(model->index(row, CComparisonTableModel::kColCheck), Qt::Checked,
                           Qt::CheckStateRole);
        return Enabled(kErpCalculation);
    }
    void ErpMotorCurve() {
        if (!ChooseAFanForErp())
            return;
        const int kind = Index(3); // 0 possible, 1 impossible, 2 out of order
        const bool speedDrive = kind == 2 || Coin();
        const bool accept = Coin();
        erpAnswer = [&](CTARVIKDoc& doc, int record, const QString&, QWidget* parent) {
            CurveDlgErp dialog(&doc, parent, [&](CDlgDiagramma& curve) {
                ErpBlock need = doc.m_erp;
                need.ComputeTransmissionEfficiency();
                const double pm = need.m_dErpBestPower / need.m_dErpTransmissionEfficiency;
                const double rpm = doc.m_arrResults[static_cast<size_t>(record)][FMR_SPEED].toDouble();
                std::vector<std::vector<QString>> rows = CurvePoints(pm, rpm);
                if (kind == 1) {
                    static const char* const impossible[] = {"150", "100", "0.5", "0"};
                    auto& row = rows[static_cast<size_t>(Index(4))];
                    const QString value = QString::fromLatin1(Pick(impossible));
                    (value == "0" ? row[CDlgDiagramma::ColPower] : row[CDlgDiagramma::ColEfficiency]) = value;
                }
                if (kind == 2) {
                    TypeCurve(curve, rows);
                    curve.OnCalcola();
                    const double inOrder = doc.m_erp.m_dErpMotorEfficiency * 100;
                    std::swap(rows[0], rows[3]);
                    std::swap(rows[1], rows[Coin() ? 2 : 3]);
                    TypeCurve(curve, rows);
                    curve.OnCalcola();
                    const double shuffled = doc.m_erp.m_dErpMotorEfficiency * 100;
                    if (pm > 0 && (std::abs(inOrder - kShuffledCurveEfficiency) > 1e-9 ||
                                   std::abs(shuffled - kShuffledCurveEfficiency) > 1e-9))
                        Broken("the motor curve gave " + std::to_string(inOrder) + " % in order and " +
                               std::to_string(shuffled) + " % out of order, not 80.667 %");
                } else {
                    TypeCurve(curve, rows);
                    curve.OnCalcola();
                    if (kind == 1 && doc.m_erp.m_dErpMotorEfficiency != 0)
                        Broken("impossible motor-curve points gave a motor efficiency of " +
                               std::to_string(doc.m_erp.m_dErpMotorEfficiency * 100) + " %");
                }
                if (accept)
                    curve.OnOK();
            });
            auto* motor = qobject_cast<CDAOCombo*>(dialog.Control(DlgErp::IDC_MOTOR));
            ChooseIn(motor, motor->findData(int(ErpBlock::kMotorGiven)));
            ChooseIn(qobject_cast<QComboBox*>(dialog.Control(DlgErp::IDC_SPEED_DRIVE)), speedDrive ? 1 : 0);
            qobject_cast<QPushButton*>(dialog.Control(DlgErp::IDC_DIAGRAM))->click();
            CheckErpVerdict(dialog, doc);
            dialog.OnClose();
        };
        frame->Command(kErpCalculation)->trigger();
        erpAnswer = nullptr;
    }
    // A verdict stands only on a motor efficiency a user could type: 1 to 99 %.
    void CheckErpVerdict(const DlgErp& dialog, const CTARVIKDoc& doc) {
        const ErpBlock::Outcome why = dialog.LastOutcome();
        const bool ran = why == ErpBlock::Outcome::Pass || why == ErpBlock::Outcome::BelowTarget ||
                         why == ErpBlock::Outcome::OutOfScope;
        const double percent = doc.m_erp.m_dErpMotorEfficiency * 100;
        if (ran && !(percent >= 1 && percent <= 99))
            Broken("a verdict used a motor efficiency of " + std::to_string(percent) + " %");
        const QString pass = language->GetText(8047);
        if (dialog.ControlText(DlgErp::IDC_VERDICT) == pass && !(ran && doc.m_erp.m_bErpPass))
            Broken("the ErP dialog says \"" + pass.toStdString() + "\" without a passing check");
    }

    // The ErP dialog's Print: the sheet's preview printed from or closed;
    // then, or later, the ribbon's Print.
    void ErpPrintFromPreview() {
        if (!ChooseAFanForErp())
            return;
        const PreviewOutcome preview = Coin() ? PreviewOutcome::Printed : PreviewOutcome::Closed;
        erpAnswer = [&](CTARVIKDoc&, int record, const QString&, QWidget*) {
            RequestErpPrint(record, preview);
        };
        frame->Command(kErpCalculation)->trigger();
        erpAnswer = nullptr;
        // The user may go on first: the walk's next steps decide.
        if (Coin())
            RibbonPrint();
    }
    // The ribbon's Print puts the page in front on paper: the ErP sheet only
    // of the kept fan chosen on the comparison page in front.
    void RibbonPrint() {
        const size_t sheets = erpPrinted.size();
        frame->Command(kFilePrint)->trigger();
        CheckErpSheetsPrinted(sheets);
    }
    void CheckErpSheetsPrinted(size_t before) {
        if (erpPrinted.size() <= before)
            return;
        if (!InFront(1) || erpPrinted.back() != Compare()->SelectedRecord())
            Broken("the ribbon printed the ErP sheet of kept fan " + std::to_string(erpPrinted.back()) +
                   " while the page in front shows " +
                   (InFront(1) ? "kept fan " + std::to_string(Compare()->SelectedRecord()) : "the results"));
    }

    // The preferences with a language typed or chosen: only one the tables
    // hold is stored.
    void PreferencesLanguage() {
        DlgOption1 dialog(*Doc(), *settings.Get(), languageDb, machines, *language, frame.get());
        for (CDAOCombo* combo : {dialog.Language(), dialog.PrintLanguage()}) {
            if (Coin()) {
                combo->setEditText(QStringLiteral("Klingon"));
                QTest::keyClicks(combo, QStringLiteral("Klingon"));
            } else if (combo->count() > 0) {
                combo->setCurrentIndex(Index(combo->count()));
            }
        }
        dialog.OnOK();
        QStringList held;
        for (const CatalogueLists::Item& item : CatalogueLists::Languages(languageDb))
            held << item.text;
        for (const char* key : {"Language", "StampaLang"}) {
            const QString stored = settings.Get()->GetProfileString("Options", key);
            if (!held.contains(stored))
                Broken("the preferences stored the language \"" + stored.toStdString() +
                       "\", which the tables do not hold");
        }
    }

    // Space on a cell of the grid in front ticks or unticks that row's box.
    void KeyboardTick() {
        QTableView* grid = InFront(0) ? static_cast<QTableView*>(Results()->Grid()) : Compare()->Grid();
        QAbstractItemModel* model = grid->model();
        const int rows = model->rowCount();
        if (rows == 0)
            return;
        const int row = Index(std::min(rows, 8));
        std::vector<int> shown;
        for (int c = 0; c < model->columnCount(); ++c)
            if (!grid->isColumnHidden(c))
                shown.push_back(c);
        int box = -1;
        for (int c = 0; c < model->columnCount() && box < 0; ++c)
            if (model->index(row, c).flags() & Qt::ItemIsUserCheckable)
                box = c;
        if (shown.empty() || box < 0)
            return;
        grid->setFocus();
        grid->setCurrentIndex(
            model->index(row, shown[static_cast<size_t>(Index(static_cast<int>(shown.size())))]));
        const auto ticked = [&] {
            return model->index(row, box).data(Qt::CheckStateRole).toInt() == Qt::Checked;
        };
        const bool before = ticked();
        QTest::keyClick(grid, Qt::Key_Space);
        if (ticked() == before)
            Broken("Space left the box of row " + std::to_string(row) + " as it was");
        if (grid->currentIndex().row() != row)
            Broken("Space moved the cursor from row " + std::to_string(row) + " to row " +
                   std::to_string(grid->currentIndex().row()));
    }

    static const std::vector<Action>& SideDoorActions() {
        static const std::vector<Action> actions = {
            {"ErP motor curve", &WindowWalk::ErpMotorCurve},
            {"ErP print from its preview", &WindowWalk::ErpPrintFromPreview},
            {"ribbon print", &WindowWalk::RibbonPrint},
            {"preferences, language", &WindowWalk::PreferencesLanguage},
            {"keyboard tick", &WindowWalk::KeyboardTick},
        };
        return actions;
    }

    // The chosen row's material warning is that of its run's material and
    // temperature, whatever is typed or saved since.
    void CheckRunConditions() {
        const std::optional<ShownFans::Run>& run = Doc()->m_shown.CurrentRun();
        const int id = Results()->Grid()->SelectedRowId();
        const FANMULTIRESULT* record = Results()->RecordOfId(id);
        if (!run || !record)
            return;
        PLXFan fan(coeffs);
        KeptResultParams keys;
        if (!LoadResultFan(machines, *record, -1, fan, keys))
            return;
        const std::vector<CatalogueLists::Material> materials = CatalogueLists::Materials(machines);
        const CatalogueLists::Material* found = CatalogueLists::Find(materials, run->materialId);
        const int expected = MaterialWarning::Of(
            found ? *found : CatalogueLists::Material{}, run->temperature,
            TipSpeed((*record)[FMR_DIAMETER].toDouble(), (*record)[FMR_SPEED].toDouble()),
            fan.Row(keys.row).dPala8, fan.Row(keys.row).dPala9);
        const int row = Results()->Grid()->FindRowById(id);
        const int shown = Results()->Grid()->CellValue(row, CInputTabView::kColLimit).toInt();
        if (shown != expected)
            Broken("the chosen row warns " + std::to_string(shown) + ", its run's conditions give " +
                   std::to_string(expected));
    }

    static const std::vector<Action>& Actions() {
        static const std::vector<Action> all = [] {
            std::vector<Action> list(std::begin(kActions), std::end(kActions));
            const std::vector<Action>& more = PrintSaveCloseActions();
            list.insert(list.end(), more.begin(), more.end());
            const std::vector<Action>& sound = SoundColourAndManyFansActions();
            list.insert(list.end(), sound.begin(), sound.end());
            const std::vector<Action>& doors = SideDoorActions();
            list.insert(list.end(), doors.begin(), doors.end());
            return list;
        }();
        return all;
    }

    // The line "actions:" with each action's name (blanks as "_") and how
    // often it ran.
    static void PrintActionCounts(const std::vector<std::string>& done) {
        std::map<std::string, int> counts;
        for (const Action& action : Actions())
            counts[action.name] = 0;
        for (const std::string& name : done)
            ++counts[name];
        std::string line = "actions:";
        for (const auto& [name, count] : counts) {
            std::string word = name;
            std::replace(word.begin(), word.end(), ' ', '_');
            line += " " + word + "=" + std::to_string(count);
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }

    // One walk; false (after the failure with its seed and actions) when an
    // invariant broke.
    bool Walk(unsigned seed, int steps) {
        m_rng.seed(seed);
        m_seed = seed;
        m_font = QApplication::font();
        m_palette = QApplication::palette();
        std::vector<std::string> done;
        RecordTexts();
        for (int step = 0; step < steps; ++step) {
            const Action& action = Actions()[static_cast<size_t>(Index(static_cast<int>(Actions().size())))];
            done.emplace_back(action.name);
            m_clicked = false;
            m_broken.clear();
            WatchListings();
            (this->*action.run)();
            CheckInvariants();
            CheckListedDensity();
            if (!m_broken.empty()) {
                std::ostringstream out;
                out << "seed " << seed << ", step " << step << ": " << m_broken << "\nactions:";
                for (const std::string& name : done)
                    out << "\n  " << name;
                ADD_FAILURE() << out.str();
                PrintActionCounts(done);
                return false;
            }
        }
        PrintActionCounts(done);
        return true;
    }

private:
    template <typename T, size_t N> T Pick(const T (&items)[N]) { return items[Index(static_cast<int>(N))]; }
    int Index(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
    bool Coin() { return Index(2) == 0; }
    QLineEdit* DutyField() {
        QLineEdit* fields[] = {Form()->FlowEdit(), Form()->PressureEdit(), Form()->DiameterEdit(),
                               Form()->SpeedEdit()};
        return fields[Index(4)];
    }
    static void ChooseUnit(QComboBox* combo, int unitId) {
        const int index = combo->findData(unitId);
        if (index < 0 || index == combo->currentIndex())
            return;
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    void Broken(const std::string& why) {
        if (m_broken.empty())
            m_broken = why;
    }
    std::vector<QLineEdit*> NumberFields() const {
        return {Form()->FlowEdit(),    Form()->PressureEdit(),    Form()->DiameterEdit(),
                Form()->SpeedEdit(),   Form()->TemperatureEdit(), Form()->AltitudeEdit(),
                Form()->HumidityEdit()};
    }
    void RecordTexts() {
        m_texts.clear();
        for (QLineEdit* edit : NumberFields())
            m_texts.push_back(edit->text());
    }
    // The description of the chosen results row, "" for none.
    QString ShownFanName() const {
        const int id = Results()->Grid()->SelectedRowId();
        return id < 0 ? QString() : ResultDescription(Results()->Grid()->FindRowById(id));
    }
    QStringList TickedNames() const {
        QStringList names;
        const CComparisonTableModel* model = Compare()->Model();
        for (int r = 0; r < model->Count(); ++r) {
            const int record = model->RowAt(r).record;
            if (model->RowAt(r).checked && record >= 0 &&
                static_cast<size_t>(record) < Doc()->m_arrResultNames.size())
                names << Doc()->m_arrResultNames[static_cast<size_t>(record)];
        }
        return names;
    }

    void CheckInvariants() {
        if (!Form())
            return Broken("no project window");
        const bool resultsInFront = Form()->TabControl()->currentIndex() == 0;
        // What the page in front shows, read from its widgets.
        const bool resultsShowFan = Results()->Grid()->SelectedRowId() >= 0 && ResultsChartPoints() > 0;
        const bool compareShowsFan = !TickedNames().isEmpty();
        const bool showsFan = resultsInFront ? resultsShowFan : compareShowsFan;
        if (Enabled(kFilePrint) != showsFan || Enabled(kFilePrintPreview) != showsFan)
            Broken(std::string("Print is ") + (Enabled(kFilePrint) ? "on" : "off") +
                   " while the page in front " + (showsFan ? "shows a fan" : "shows none"));
        const bool keptChosen = !resultsInFront && Compare()->SelectedRecord() >= 0;
        if (Enabled(kErpCalculation) != keptChosen || Enabled(kKuliExport) != keptChosen)
            Broken(std::string("ErP is ") + (Enabled(kErpCalculation) ? "on" : "off") +
                   (keptChosen ? " with" : " without") + " a kept fan chosen in front");
        // The values of a chart click: in the units the grid shows.
        if (m_clicked) {
            const QString header = Results()->Grid()->HeaderText(CInputTabView::kColFlow);
            const QString unit = header.section(QLatin1Char(' '), -1);
            if (!Results()->ValueLabel(0)->text().contains(unit))
                Broken("the clicked flow reads \"" + Results()->ValueLabel(0)->text().toStdString() +
                       "\" under the grid's \"" + header.toStdString() + "\"");
        }
        // Texts change only by typing or a unit change.
        const std::vector<QLineEdit*> fields = NumberFields();
        for (size_t i = 0; i < fields.size() && i < m_texts.size(); ++i)
            if (fields[i]->text() != m_texts[i])
                Broken("a field's text became \"" + fields[i]->text().toStdString() + "\" from \"" +
                       m_texts[i].toStdString() + "\"");
        // No dialog or progress window outlives its command.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && (qobject_cast<QDialog*>(w) || qobject_cast<QProgressDialog*>(w)))
                Broken("a " + std::string(w->metaObject()->className()) + " is still open");
        if (QApplication::font() != m_font || QApplication::palette() != m_palette)
            Broken("the application's font or palette changed");
        // An ErP sheet waits for the ribbon's Print only while its fan is the
        // one chosen on the comparison page in front.
        if (const int waiting = Doc()->m_shown.ErpPrintPending();
            waiting != ShownFans::kNone && (resultsInFront || Compare()->SelectedRecord() != waiting))
            Broken(
                "the ErP sheet of kept fan " + std::to_string(waiting) +
                " waits for Print while the page in front shows " +
                (resultsInFront ? "the results" : "kept fan " + std::to_string(Compare()->SelectedRecord())));
        CheckRunConditions();
        CheckSoundColourAndAxes();
        CheckCaptionUnits();
        if (std::exchange(m_read, false))
            CheckValueRules("read from a file");
    }

    // The values of the project (read from a file, or used by the run just
    // listed) pass the rules their typed twins pass: those of a project file.
    void CheckValueRules(const char* how) {
        ProjectFields copy = *Doc();
        std::string names;
        for (const ResetValue& r : ResetImpossibleValues(copy, machines))
            names += std::string(" ") + r.english + ";";
        if (!names.empty())
            Broken(std::string("values ") + how + " pass no rule of their typed twins:" + names);
    }
    // Every unit in a caption is the unit of the values under it: the grids'
    // headers and the form's density are in the units the shown results
    // were converted with.
    void CheckCaptionUnits() {
        const UnitTable& units = Doc()->m_unitsA;
        const std::pair<int, int> columns[] = {{CInputTabView::kColFlow, Quantity::Flow},
                                               {CInputTabView::kColStatic, Quantity::Pressure},
                                               {CInputTabView::kColPower, Quantity::Power},
                                               {CInputTabView::kColDensity, Quantity::Density}};
        for (const auto& [column, type] : columns) {
            const QString unit = units.Label(type);
            if (unit.isEmpty())
                continue;
            QStringList captions{Results()->Grid()->HeaderText(column)};
            if (InFront(1))
                captions
                    << Compare()->Model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
            for (const QString& caption : captions)
                if (!caption.endsWith(QLatin1Char(' ') + unit))
                    Broken("the caption \"" + caption.toStdString() + "\" is over values in " +
                           unit.toStdString());
        }
        const QString density = units.Label(Quantity::Density);
        if (!density.isEmpty() && !Form()->DensityLabel()->text().endsWith(QLatin1Char(' ') + density))
            Broken("the density reads \"" + Form()->DensityLabel()->text().toStdString() +
                   "\", the results are in " + density.toStdString());
    }

    // --- the density the listed results were selected at ---
    // Hears the project in front list new results.
    void WatchListings() {
        if (Doc() == m_watched)
            return;
        QObject::disconnect(m_watch);
        m_watched = Doc();
        m_listedDensity.reset();
        m_listed = false;
        if (m_watched)
            m_watch = QObject::connect(m_watched, &CTARVIKDoc::UpdateHint, [this](int hint) {
                if (hint == HINT_SELECTION_RESULTS)
                    m_listed = true;
            });
    }
    // No result is listed at a density the user did not ask for: results
    // listed in this step were selected at the density of the air in the
    // form, and no air the model cannot take lists any.
    void CheckListedDensity() {
        if (!Form() || Doc() != m_watched)
            return;
        if (m_listed) {
            m_listed = false;
            const auto value = [](CEditHNum* edit) { return edit->Value().value_or(0); };
            const double t = value(Form()->TemperatureEdit());
            const double h = value(Form()->AltitudeEdit());
            const double phi = value(Form()->HumidityEdit());
            const CGas gas;
            if (ImpossibleAirInput(gas, t, phi, h, Doc()->m_dDepressione) != AirInput::None)
                return Broken("results were listed for air no density comes from");
            CheckValueRules("used by the selection");
            m_listedDensity = OperatingAirDensity(gas, t, phi, h, Doc()->m_dDepressione);
        }
        if (!m_listedDensity)
            return;
        for (const auto& row : Doc()->m_ventilatore.m_arrSelection)
            if (row.dDensity != *m_listedDensity) {
                std::ostringstream out;
                out << "a result is listed at " << row.dDensity << " kg/m3, the air asked for "
                    << *m_listedDensity;
                return Broken(out.str());
            }
    }
    // A pointer that a closed project clears: a reopened project may come
    // at the address of the one closed.
    QPointer<CTARVIKDoc> m_watched;
    QMetaObject::Connection m_watch;
    bool m_listed = false;
    std::optional<double> m_listedDensity;

    std::mt19937 m_rng;
    unsigned m_seed = 0;
    std::vector<QString> m_texts;
    QFont m_font;
    QPalette m_palette;
    std::string m_broken;
    bool m_read = false; // the step opened a project file
    double m_clickedFlow = 0;
    bool m_clicked = false;
};

} // namespace

TEST_F(WindowWalk, SeededWalksKeepTheInvariants) {
    const int steps = EnvInt("BRISANTO_WALK_STEPS", kDefaultSteps);
    if (qEnvironmentVariableIsSet("BRISANTO_WALK_SEED")) {
        Walk(static_cast<unsigned>(EnvInt("BRISANTO_WALK_SEED", 1)), steps);
        return;
    }
    for (unsigned seed : kDefaultSeeds) {
        if (!Walk(seed, steps))
            return;
        // The next walk starts on a new project.
        frame->Command(kFileNew)->trigger();
        ASSERT_NE(Form(), nullptr);
    }
}
