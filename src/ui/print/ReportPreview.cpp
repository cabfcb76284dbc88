#include "ui/print/ReportPreview.h"

#include "platform/MessageSink.h"
#include "report/PrnGridView.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

bool PreviewReport(CPrnGridView& view, MessageSink& messages, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    if (!printer.isValid()) {
        messages.ShowMessage(kUnableToPrint);
        return false;
    }
    QPrintPreviewDialog dialog(&printer, parent);
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&view](QPrinter* target) { view.Print(*target); });
    dialog.exec();
    return true;
}

bool PrintReport(CPrnGridView& view, QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    return view.Print(printer) > 0;
}
