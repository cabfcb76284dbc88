#include "ui/print/ReportPreview.h"

#include "platform/MessageSink.h"
#include "report/PrnGridView.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

PreviewOutcome PreviewReport(CPrnGridView& view, MessageSink& messages, QWidget* parent,
                             const QString& pdfFile) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid()) {
        messages.ShowMessage(kUnableToPrint);
        return PreviewOutcome::Unavailable;
    }
    // The print dialog the preview opens proposes this file, not "print.pdf"
    // in the home folder.
    if (!pdfFile.isEmpty())
        printer.setOutputFileName(pdfFile);
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&view](QPrinter* target) { view.Print(*target); });
    // The preview closes itself with Accepted once it printed.
    return dialog.exec() == QDialog::Accepted ? PreviewOutcome::Printed : PreviewOutcome::Closed;
}

bool PrintReport(CPrnGridView& view, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return view.Print(printer) > 0;
}
