#pragma once

// The main window on the demo catalogue with one new project: the real
// form, its two pages and the frame's commands, offscreen. Print and
// Preview assemble the report of the project as the print command does and
// record which fan it named and what the results chart held; the options
// dialog is answered by the test.
#include "../FrameFakes.h"
#include "DemoData.h"
#include "document/DocumentPrompts.h"
#include "document/TARVIKDoc.h"
#include "frame/ChildFrame.h"
#include "frame/CommandIds.h"
#include "frame/MainFrame.h"
#include "frame/project/ProjectDocumentTemplate.h"
#include "fandata/CurveColors.h"
#include "frame/project/TARVIKDocAdapter.h"
#include "report/ReportPrintRun.h"
#include "ui/CustomChart.h"
#include "ui/DemoTab.h"
#include "ui/EditHNum.h"
#include "ui/InputTabView.h"
#include "ui/ResultGridCtrl.h"
#include "ui/ResultTabView.h"
#include "ui/TARVIKView.h"
#include "ui/print/ProjectPrint.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QXYSeries>
#include <functional>
#include <memory>

// The questions a save and a close ask, answered as the test says (a save
// goes ahead, a close does not save), and the file a save is written to.
class WindowPrompts : public DocumentPrompts {
public:
    bool ChiediSave(CTARVIKDoc&) override { return acceptSave; }
    Answer AskYesNoCancel(const QString&) override {
        ++closeQuestions;
        return closeAnswer;
    }
    QString AskSaveFileName(const QString&) override { return savePath; }
    void AddToRecentFileList(const QString&) override {}
    QString savePath;
    bool acceptSave = true;
    Answer closeAnswer = Answer::No;
    int closeQuestions = 0;
};

// What a print or preview named: the fan's description ("" for none), the
// points of its chart picture's static curve and that picture's static
// working point (display units), and the picture itself.
struct PrintedReport {
    int mode = -1;
    QString fan;
    qsizetype chartPoints = -1;
    QPointF workingPoint{-1, -1};
    QImage picture;
};

class ProjectWindow : public DemoSuite<true> {
protected:
    void SetUp() override {
        sink->Clear();
        settings.Get()->WriteProfileString("Path", "DocPath", settings.Folder() + "/");
        colours.Load(*settings.Get());
        DocumentContext doc;
        doc.curveColors = &colours;
        doc.settings = settings.Get();
        doc.machines = machines;
        doc.language = language;
        doc.messages = sink;
        doc.prompts = &prompts;
        FormContext form;
        form.coeffs = coeffs;
        form.selectionOptions = [this](CTARVIKDoc& d) { return optionsAnswer ? optionsAnswer(d) : false; };
        form.erpDialog = [this](CTARVIKDoc& d, int record, const QString& text, QWidget* parent) {
            erpOpened.push_back({record, text});
            if (erpAnswer)
                erpAnswer(d, record, text, parent);
        };
        projects = std::make_unique<ProjectDocumentTemplate>(doc, form);
        FrameContext frameContext;
        frameContext.settings = settings.Get();
        frameContext.language = language;
        frameContext.messages = sink;
        frameContext.documents = projects.get();
        frameContext.chooseProjectFile = [this](QWidget*, const QString&) { return openPath; };
        frameContext.printDocument = [this](FrameDocument* d, int mode, const QString& title) {
            Print(d, mode, title);
        };
        // The Options command opens the preferences, answered by the test.
        frameContext.showOptions = [this](FrameDocument* d, QWidget* parent) {
            auto* adapter = qobject_cast<TARVIKDocAdapter*>(d);
            if (preferencesAnswer && adapter && adapter->Doc())
                preferencesAnswer(*adapter->Doc(), parent);
        };
        // The ribbon's Print while an ErP sheet waits: the fan it prints.
        frameContext.printErpSheet = [this](FrameDocument*) {
            erpPrinted.push_back(PendingErpFan());
            PrintPendingErpSheet(*Doc(), frame.get(), QuietOutputs(PreviewOutcome::Closed));
        };
        frame = std::make_unique<CMainFrame>(frameContext);
        ASSERT_TRUE(frame->OnCreate());
        frame->resize(1600, 1000);
        frame->show();
        frame->Command(CommandIds::kFileNew)->trigger();
        ASSERT_NE(Form(), nullptr);
    }
    void TearDown() override {
        frame.reset();
        projects.reset();
    }

    CTARVIKDoc* Doc() const {
        auto* adapter = qobject_cast<TARVIKDocAdapter*>(frame->ActiveDocument());
        return adapter ? adapter->Doc() : nullptr;
    }
    CTARVIKView* Form() const {
        return frame->ActiveChild() ? frame->ActiveChild()->findChild<CTARVIKView*>() : nullptr;
    }
    CInputTabView* Results() const { return Form()->ResultsPage(); }
    CResultTabView* Compare() const { return Form()->ComparePage(); }
    bool Enabled(int command) const { return frame->Command(command)->isEnabled(); }

    // Text typed into a field as the user types it.
    static void TypeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
    }
    void TypeDuty(const QString& flow, const QString& pressure) {
        TypeInto(Form()->FlowEdit(), flow);
        TypeInto(Form()->PressureEdit(), pressure);
    }
    void Calculate() { QTest::mouseClick(Form()->CalculateButton(), Qt::LeftButton); }
    void ShowTab(int tab) { Form()->TabControl()->setCurrentIndex(tab); }
    int ResultRows() const { return Results()->Grid()->rowCount(); }
    // The results grid's row at a position of the view.
    void ChooseResultRow(int row) { Results()->Grid()->selectRow(row); }
    QString ResultDescription(int row) const {
        return Results()->Grid()->CellText(row, CInputTabView::kColDescription);
    }
    // A row ticked and added to the kept fans with the Add button.
    void KeepResultRow(int row) {
        Results()->Grid()->SetChecked(row, true);
        Results()->AddButton()->click();
    }
    // A run of 3600 m3/h at 80 Pa with its rows 1 and 2 kept.
    void KeepTwoFansOfARun() {
        TypeDuty(QStringLiteral("3600"), QStringLiteral("80"));
        Calculate();
        ASSERT_GT(ResultRows(), 2) << sink->Texts().join('|').toStdString();
        KeepResultRow(1);
        KeepResultRow(2);
        ASSERT_EQ(Doc()->m_arrResults.size(), 2u);
    }
    qsizetype ResultsChartPoints() const {
        const auto list = Results()->GetChart()->series();
        const auto* s = list.isEmpty() ? nullptr : qobject_cast<QXYSeries*>(list.front());
        return s ? s->count() : 0;
    }

    // The ErP dialog's Print on a kept fan: its sheet in the preview, which
    // the user closes or prints from.
    void RequestErpPrint(int record, PreviewOutcome preview) {
        RequestErpSheetPrint(*Doc(), record, frame.get(), QuietOutputs(preview));
    }
    // The kept fan whose ErP sheet the ribbon's Print would print, -1 for none.
    int PendingErpFan() const { return Doc()->m_shown.ErpPrintPending(); }
    // Outputs that show and print nothing; the preview ends as given.
    static ReportOutputs QuietOutputs(PreviewOutcome preview) {
        ReportOutputs outputs;
        outputs.hasPrinter = [] { return true; };
        outputs.preview = [preview](CPrnGridView&, MessageSink&, QWidget*, const QString&) {
            return preview;
        };
        outputs.print = [](CPrnGridView&, QWidget*) { return true; };
        return outputs;
    }

    std::vector<PrintedReport> printed;
    std::vector<int> erpPrinted;
    struct ErpOpened {
        int record;
        QString text;
    };
    std::vector<ErpOpened> erpOpened;
    // What the user does in the ErP dialog, when the test says.
    std::function<void(CTARVIKDoc&, int, const QString&, QWidget*)> erpAnswer;
    std::function<bool(CTARVIKDoc&)> optionsAnswer;
    std::function<void(CTARVIKDoc&, QWidget*)> preferencesAnswer;
    CurveColors colours; // the program's curve colours
    TempSettings settings;
    WindowPrompts prompts;
    std::unique_ptr<ProjectDocumentTemplate> projects;
    std::unique_ptr<CMainFrame> frame;
    QString openPath;

private:
    void Print(FrameDocument* d, int mode, const QString& title) {
        auto* adapter = qobject_cast<TARVIKDocAdapter*>(d);
        if (!adapter || !adapter->Doc())
            return;
        CTARVIKDoc& doc = *adapter->Doc();
        PrintedReport report;
        report.mode = mode;
        const auto seen = QObject::connect(&doc, &CTARVIKDoc::UpdateHint, [&](int hint) {
            if (hint != HINT_PRINT_SAVE_CHART && hint != HINT_PRINT_SAVE_NOISE)
                return;
            const int cur = doc.m_shown.Current();
            report.fan = cur >= 0 && static_cast<size_t>(cur) < doc.m_arrResultNames.size()
                             ? doc.m_arrResultNames[static_cast<size_t>(cur)]
                             : QString();
            if (hint == HINT_PRINT_SAVE_CHART)
                RecordPicture(doc, report);
        });
        {
            ReportPrintRun run(doc, title);
            run.Assemble();
        }
        QObject::disconnect(seen);
        printed.push_back(report);
    }
    // The picture the results page wrote for the printed fan, and what its
    // chart draws.
    void RecordPicture(const CTARVIKDoc& doc, PrintedReport& report) const {
        report.picture = QImage(doc.m_strImgGraph);
        const QChart* chart = Results()->PrintedChart();
        if (!chart)
            return;
        const auto list = chart->series();
        const auto* curve = list.isEmpty() ? nullptr : qobject_cast<QXYSeries*>(list.front());
        report.chartPoints = curve ? curve->count() : 0;
        const int point = CInputTabView::ChartIndex(FanCurveSeries::kStaticPoint);
        const auto* working = point < list.size() ? qobject_cast<QXYSeries*>(list[point]) : nullptr;
        if (working && working->count() > 0)
            report.workingPoint = working->at(0);
    }
};
