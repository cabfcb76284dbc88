// The Print and Print preview commands as the window runs them: the options
// dialog, the report laid out for the window's screen, the output, and the
// project left as it was whatever the output did.
#include "DialogDriver.h"
#include "PrintedFan.h"
#include "document/TARVIKDoc.h"
#include "platform/RecordingMessageSink.h"
#include "platform/Settings.h"
#include "report/GridCell.h"
#include "report/PrnGridView.h"
#include "report/TemplateReader.h"
#include "ui/print/DlgPrintOptions.h"
#include "ui/print/ProjectPrint.h"
#include "ui/print/ReportPreview.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Templates come from the staged build's report folder. The macro must expand to a string literal,
// because it is joined to one at compile time.
const QString kReportDir = QStringLiteral(BRISANTO_STAGE_DIR "/report");

// A window on a screen of the given resolution.
class ScreenWidget : public QWidget {
public:
    explicit ScreenWidget(int dpi) : m_dpi(dpi) {}

protected:
    // Reports the given resolution for both axes, so logicalDpiY returns it, as the test asserts;
    // every other metric comes from QWidget.
    int metric(PaintDeviceMetric m) const override {
        if (m == PdmDpiY || m == PdmDpiX)
            return m_dpi;
        return QWidget::metric(m);
    }

private:
    int m_dpi;
};

// A driver step that returns true only when the widget is the options dialog. The dialog's accept
// is queued to run from the event loop rather than inside the step.
DialogDriver::Step AcceptOptions() {
    return [](QWidget* w) {
        auto* d = qobject_cast<DlgPrintOptions*>(w);
        if (d)
            QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        return d != nullptr;
    };
}

DialogDriver::Step AnswerReplace(QMessageBox::StandardButton answer) {
    return [answer](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        // If the widget is not a message box, or is one without the wanted button, this step does
        // not match.
        if (!box || !box->button(answer))
            return false;
        QMetaObject::invokeMethod(box->button(answer), "click", Qt::QueuedConnection);
        return true;
    };
}

class PrintCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Configuration goes to a "config" subfolder. The documents path is set to "docs" under
        // the temporary folder, where the PDF tests expect their "PDF" folder.
        settings = std::make_unique<Settings>(dir.filePath("config"), dir.path());
        settings->WriteProfileString("Path", "DocPath", dir.filePath("docs"));
        DocumentContext context;
        context.reportPath = kReportDir;
        context.settings = settings.get();
        context.messages = &messages;
        doc = std::make_unique<CTARVIKDoc>(context);
        // Three fans, with the second one current and a single-fan print: this is the state that
        // ExpectProjectAsItWas checks the command restores.
        doc->m_arrResults = {PrintedFan(36000, 1), PrintedFan(20000, 0), PrintedFan(18000, 1)};
        doc->m_arrResultNames = {"A / 1", "B / 2", "C / 3"};
        doc->m_shown.SetCurrent(1);
        doc->m_bSingleResultPrint = 1;
        doc->m_nPrintGraphPanoramic = 0;
        doc->m_nPrintGraph = 1;
        // Cleared so the final checks can show that printing left no modification behind.
        doc->SetModifiedFlag(false);
        // The pages: the chart hint writes a picture, a single-fan print
        // appends the chosen row as the results page does.
        QObject::connect(doc.get(), &CTARVIKDoc::UpdateHint, [this](int hint) {
            ++hints;
            if (hint == HINT_PRINT_SAVE_CHART) {
                // Each chart hint writes its own 40×30 blue picture, named by the running hint
                // count, and points the document at it.
                doc->m_strImgGraph = dir.filePath(QString("chart%1.png").arg(hints));
                QImage img(40, 30, QImage::Format_RGB32);
                img.fill(Qt::blue);
                img.save(doc->m_strImgGraph);
            }
            if (hint == HINT_PRINT_ADD_CURRENT) {
                // Adds a fourth fan and makes it current. The command must remove it again, since
                // ExpectProjectAsItWas expects three fans and current index 1.
                doc->m_arrResults.push_back(PrintedFan(9000, 0));
                doc->m_arrResultNames.push_back("D / 4");
                doc->m_shown.SetCurrent(3);
            }
        });
        // The outputs only record what they were given.
        outputs.hasPrinter = [] { return true; };
        outputs.preview = [this](CPrnGridView& view, MessageSink&, QWidget*, const QString&) {
            Seen(view);
            return PreviewOutcome::Closed;
        };
        outputs.print = [this](CPrnGridView& view, QWidget*) {
            Seen(view);
            return true;
        };
    }
    // Called by both outputs. It counts the call, notes the printing flag while the report is out,
    // and copies the view's rows for checks after the command returns.
    void Seen(const CPrnGridView& view) {
        ++outputCalls;
        printingWhileShown = doc->m_bPrinting;
        rows = view.Rows();
    }
    void ExpectProjectAsItWas() {
        EXPECT_EQ(doc->m_bPrinting, 0);
        EXPECT_EQ(doc->m_arrResults.size(), 3u);
        EXPECT_EQ(doc->m_arrResultNames.size(), 3u);
        EXPECT_EQ(doc->m_shown.Current(), 1);
        EXPECT_FALSE(doc->IsModified());
    }

    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    RecordingMessageSink messages;
    std::unique_ptr<CTARVIKDoc> doc;
    ReportOutputs outputs;
    int hints = 0;
    int outputCalls = 0;
    // Stays -1 until an output runs, so a test can tell that the flag was actually read.
    int printingWhileShown = -1;
    std::vector<GridRow> rows;
};

TEST_F(PrintCommand, CancelInTheOptionsEndsTheCommand) {
    // Mode 1 runs the preview output and mode 0 the print, as the later tests show; both are ended
    // here by rejecting the options dialog.
    for (int mode : {0, 1}) {
        DialogDriver driver({[](QWidget* w) {
            auto* d = qobject_cast<DlgPrintOptions*>(w);
            if (d)
                QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
            return d != nullptr;
        }});
        EXPECT_FALSE(PrintProjectDocument(*doc, mode, QString(), nullptr, outputs));
        // Done reports that the driver's one step ran.
        EXPECT_EQ(driver.Done(), 1u);
    }
    // No hint at all: cancelling comes before any page is prepared.
    EXPECT_EQ(hints, 0);
    EXPECT_EQ(outputCalls, 0);
    ExpectProjectAsItWas();
}

// A preview that cannot start ("Unable to print...") or a print that fails
// still ends the print: the flag is cleared and the project is as before.
TEST_F(PrintCommand, FailedOutputClearsThePrintingFlagAndLeavesTheProject) {
    outputs.preview = [this](CPrnGridView& view, MessageSink& sink, QWidget*, const QString&) {
        Seen(view);
        sink.ShowMessage(kUnableToPrint);
        return PreviewOutcome::Unavailable;
    };
    outputs.print = [this](CPrnGridView& view, QWidget*) {
        Seen(view);
        return false;
    };
    // Preview first, then print. printingWhileShown is reset so that each mode must set it again.
    for (int mode : {1, 0}) {
        SCOPED_TRACE(mode);
        printingWhileShown = -1;
        DialogDriver driver({AcceptOptions()});
        EXPECT_FALSE(PrintProjectDocument(*doc, mode, QString(), nullptr, outputs));
        // The printing flag was 1 while the failed output ran, and it is back to 0 afterwards, as
        // ExpectProjectAsItWas checks.
        EXPECT_EQ(printingWhileShown, 1);
        EXPECT_FALSE(rows.empty());
        ExpectProjectAsItWas();
    }
    EXPECT_EQ(outputCalls, 2);
    // Only the preview's message reaches the sink; the failed print adds none.
    EXPECT_EQ(messages.Texts(), QStringList{kUnableToPrint});
}

// Scaled rows (the chart pictures) are sized for the screen the command runs
// on before the report is assembled, whatever the output.
TEST_F(PrintCommand, RowScalingTakesTheScreenResolutionBeforeAssembling) {
    CGridTemplate graph;
    ASSERT_TRUE(LoadGridTemplate(kReportDir + "/graph.json", graph));
    double pictureHeight = 0;
    // Takes the height of the template row holding the chart cell "/bGraph"; if several rows hold
    // it, the last one wins.
    for (const GridRow& row : graph.m_rows)
        for (const GridCell& cell : row.cells)
            if (cell.value == "/bGraph")
                pictureHeight = row.height;
    ASSERT_GT(pictureHeight, 0);
    for (int dpi : {120, 72}) {
        for (int mode : {1, 0}) {
            SCOPED_TRACE(testing::Message() << dpi << " dpi, mode " << mode);
            ScreenWidget window(dpi);
            ASSERT_EQ(window.logicalDpiY(), dpi);
            DialogDriver driver({AcceptOptions()});
            // The window is handed to the command as the screen whose resolution it lays the
            // report out for.
            ASSERT_TRUE(PrintProjectDocument(*doc, mode, QString(), &window, outputs));
            double printed = -1;
            for (const GridRow& row : rows)
                for (const GridCell& cell : row.cells)
                    if (cell.style.control == kBitmapControlId)
                        printed = row.height;
            // The expected height divides by dpi/90. A row of 90 becomes round(67.5) = 68 at 120
            // dpi and round(112.5) = 113 at 72 dpi, since std::round takes halves away from zero.
            EXPECT_EQ(printed, std::round(pictureHeight / (dpi / 90.0)));
        }
    }
}

// Without a printer, Print saves a PDF in the documents folder's "PDF"
// subfolder (made when missing) and asks before replacing a file there.
TEST_F(PrintCommand, PrintWithoutPrinterSavesAPdfInTheDocumentsPdfFolder) {
    outputs.hasPrinter = [] { return false; };
    const QString folder = dir.filePath("docs/PDF");
    // The folder does not exist yet, so finding the PDF there shows the command made it.
    ASSERT_FALSE(QDir(folder).exists());
    QString proposed;
    {
        DialogDriver driver({AcceptOptions(), [&](QWidget* w) {
                                 auto* d = qobject_cast<QFileDialog*>(w);
                                 if (!d)
                                     return false;
                                 // Records the folder the file dialog opened in, before choosing
                                 // report.pdf.
                                 proposed = d->directory().absolutePath();
                                 d->selectFile("report.pdf");
                                 QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
                                 return true;
                             }});
        EXPECT_TRUE(PrintProjectDocument(*doc, 0, QString(), nullptr, outputs));
    }
    EXPECT_EQ(proposed, QDir(folder).absolutePath());
    QFile pdf(QDir(folder).filePath("report.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A file starting with "%PDF-" shows that a PDF document was written.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    pdf.close();
    ExpectProjectAsItWas();

    // The same name again: "No" keeps the old file, the dialog stays for
    // another name and Cancel ends the print; "Yes" replaces it.
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Overwritten with "old" so that a later replacement, or its absence, can be seen.
    pdf.write("old");
    pdf.close();
    auto chooseAgain = [](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d)
            return false;
        d->selectFile("report.pdf");
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
        return true;
    };
    {
        // Four steps in order: accept the options, pick the same name, answer No to replacing it,
        // then reject the file dialog when it is shown again. The print then reports failure and
        // the file still reads "old".
        DialogDriver no({AcceptOptions(), chooseAgain, AnswerReplace(QMessageBox::No), [](QWidget* w) {
                             auto* d = qobject_cast<QFileDialog*>(w);
                             if (d)
                                 QMetaObject::invokeMethod(d, "reject", Qt::QueuedConnection);
                             return d != nullptr;
                         }});
        EXPECT_FALSE(PrintProjectDocument(*doc, 0, QString(), nullptr, outputs));
        EXPECT_EQ(no.Done(), 4u);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_EQ(pdf.readAll(), "old");
        pdf.close();
    }
    {
        // Yes at the replace question needs only three steps, and afterwards the file is a PDF
        // again.
        DialogDriver yes({AcceptOptions(), chooseAgain, AnswerReplace(QMessageBox::Yes)});
        EXPECT_TRUE(PrintProjectDocument(*doc, 0, QString(), nullptr, outputs));
        EXPECT_EQ(yes.Done(), 3u);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
    }
    ExpectProjectAsItWas();
}

// The preview's own Print proposes the same PDF folder without a printer,
// and nothing with one (the print dialog chooses the printer).
TEST_F(PrintCommand, PreviewWithoutPrinterProposesAPdfInTheDocumentsPdfFolder) {
    for (bool printer : {false, true}) {
        SCOPED_TRACE(printer);
        outputs.hasPrinter = [printer] { return printer; };
        // Starting from "none" lets an empty value prove that the preview was given an empty path
        // rather than skipped.
        QString proposed = QStringLiteral("none");
        outputs.preview = [&proposed](CPrnGridView&, MessageSink&, QWidget*, const QString& pdf) {
            proposed = pdf;
            return PreviewOutcome::Closed;
        };
        DialogDriver driver({AcceptOptions()});
        EXPECT_TRUE(PrintProjectDocument(*doc, 1, QString(), nullptr, outputs));
        if (printer) {
            EXPECT_TRUE(proposed.isEmpty());
        } else {
            // Without a printer, the proposal is a .pdf file inside docs/PDF.
            EXPECT_EQ(QFileInfo(proposed).absolutePath(), QDir(dir.filePath("docs/PDF")).absolutePath());
            EXPECT_TRUE(proposed.endsWith(".pdf"));
        }
    }
}

} // namespace
