/*
 * Handles the print commands by building a ReportPrintRun laid out at the caller's display
 * resolution and handing its view to Output. Output picks the preview or printing by mode, and a
 * printer or a PDF file by the outputs' hasPrinter. Only project reports go through the options
 * dialog. An ErP sheet closed unprinted in the preview is remembered in doc.m_shown so that a
 * later Print sends it out.
 */
#include "ui/print/ProjectPrint.h"

#include "document/DocumentFolder.h"
#include "document/TARVIKDoc.h"
#include "fandata/Language.h"
#include "platform/MessageSink.h"
#include "platform/Settings.h"
#include "report/ReportPrintRun.h"
#include "ui/print/DlgPrintOptions.h"
#include "ui/print/ReportPreview.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

namespace {

// Messages of the document's context, or the warning log without one.
class ContextMessages : public MessageSink {
public:
    explicit ContextMessages(const CTARVIKDoc& doc) : m_sink(doc.Context().messages) {}
    void ShowMessage(const QString& text, const QString& caption) override {
        ShowMessageTo(m_sink, text, caption);
    }

private:
    MessageSink* m_sink;
};

// The folder a PDF report is saved in: "PDF" in the documents folder,
// created when missing.
QString PdfFolder(const CTARVIKDoc& doc) {
    const QString docs = DocumentFolderPath(doc.Context().settings);
    const QString pdf = QDir(docs).filePath(QStringLiteral("PDF"));
    // When the folder cannot be created, the file is proposed in the documents folder itself.
    return QDir().mkpath(pdf) ? pdf : docs;
}

QString ProposedPdfName(const CTARVIKDoc& doc) {
    QString name = doc.GetTitle();
    if (name.isEmpty())
        name = QStringLiteral("report");
    // Characters Windows forbids in file names become underscores: a title "Fan A/B.txp" proposes
    // "Fan A_B.pdf".
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    if (name.endsWith(QLatin1String(".txp"), Qt::CaseInsensitive))
        name.chop(4);
    return name + QStringLiteral(".pdf");
}

// Into a PDF file chosen in a save dialog (which asks before replacing a
// file).
bool SavePdf(CTARVIKDoc& doc, CPrnGridView& view, QWidget* parent) {
    QString path =
        QFileDialog::getSaveFileName(parent, QString(), QDir(PdfFolder(doc)).filePath(ProposedPdfName(doc)),
                                     QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    // A name typed without the extension, such as "offer", is saved as "offer.pdf".
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    if (view.PrintToPdf(path))
        return true;
    ShowMessageTo(doc.Context().messages,
                  QStringLiteral("Unable to write %1").arg(QDir::toNativeSeparators(path)));
    return false;
}

// Printing, or the preview: Unavailable when nothing was shown or printed.
PreviewOutcome Output(CTARVIKDoc& doc, CPrnGridView& view, int mode, QWidget* parent,
                      const ReportOutputs& outputs) {
    if (mode == 1) {
        ContextMessages messages(doc);
        const QString pdf =
            outputs.hasPrinter() ? QString() : QDir(PdfFolder(doc)).filePath(ProposedPdfName(doc));
        return outputs.preview(view, messages, parent, pdf);
    }
    // Any mode other than 1 prints, with a save dialog standing in for the print dialog.
    const bool printed = outputs.hasPrinter() ? outputs.print(view, parent) : SavePdf(doc, view, parent);
    return printed ? PreviewOutcome::Printed : PreviewOutcome::Unavailable;
}

// The ErP sheet of compared fan `fan` printed or previewed.
PreviewOutcome ErpSheet(CTARVIKDoc& doc, int mode, int fan, QWidget* parent, const ReportOutputs& outputs) {
    // A fan outside the results ends here, before a run is built.
    if (fan < 0 || static_cast<size_t>(fan) >= doc.m_arrResults.size())
        return PreviewOutcome::Unavailable;
    ReportPrintRun run(doc);
    run.View().SetDisplayResolution(ReportDisplayResolution(parent));
    run.AssembleErpSheet(fan);
    return Output(doc, run.View(), mode, parent, outputs);
}

} // namespace

ReportOutputs DefaultReportOutputs() {
    ReportOutputs outputs;
    // A printer counts as set up when the system lists any printer name.
    outputs.hasPrinter = [] { return !QPrinterInfo::availablePrinterNames().isEmpty(); };
    outputs.preview = [](CPrnGridView& view, MessageSink& messages, QWidget* parent, const QString& pdf) {
        return PreviewReport(view, messages, parent, pdf);
    };
    outputs.print = [](CPrnGridView& view, QWidget* parent) { return PrintReport(view, parent); };
    return outputs;
}

int ReportDisplayResolution(const QWidget* parent) {
    if (parent)
        return parent->logicalDpiY();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

bool PrintProjectDocument(CTARVIKDoc& doc, int mode, const QString& title, QWidget* parent,
                          const ReportOutputs& outputs) {
    // The dialog needs settings; without them the report is built with no options dialog.
    if (Settings* settings = doc.Context().settings) {
        const CLanguage* ui = doc.Context().language;
        DlgPrintOptions dialog(
            doc, *settings, [ui](int id) { return ui ? ui->GetText(id) : QString(); }, parent);
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    ReportPrintRun run(doc, title);
    run.View().SetDisplayResolution(ReportDisplayResolution(parent));
    run.Assemble();
    // Closed counts as success here, since the report was shown even though it was not printed.
    return Output(doc, run.View(), mode, parent, outputs) != PreviewOutcome::Unavailable;
}

bool PrintErpSheet(CTARVIKDoc& doc, int mode, int fan, QWidget* parent, const ReportOutputs& outputs) {
    // Only Printed counts, so a preview closed without printing gives false.
    return ErpSheet(doc, mode, fan, parent, outputs) == PreviewOutcome::Printed;
}

void RequestErpSheetPrint(CTARVIKDoc& doc, int fan, QWidget* parent, const ReportOutputs& outputs) {
    // Any older request is dropped first, so only this fan can wait, and an unavailable sheet
    // leaves nothing pending.
    doc.m_shown.ClearErpPrintPending();
    // Printed from the preview, the request is done, as after the ribbon's Print.
    if (ErpSheet(doc, 1, fan, parent, outputs) == PreviewOutcome::Closed)
        doc.m_shown.SetErpPrintPending(fan);
}

void PrintPendingErpSheet(CTARVIKDoc& doc, QWidget* parent, const ReportOutputs& outputs) {
    // The sheet of the fan it was made for, whichever fan is current now.
    const int fan = doc.m_shown.ErpPrintPending();
    // The request is cleared before printing, so cancelling the print dialog drops it too.
    doc.m_shown.ClearErpPrintPending();
    PrintErpSheet(doc, 0, fan, parent, outputs);
}
