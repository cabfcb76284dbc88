/*
 * Tests the report preview. A one-cell ReportContent and a JSON template written into a temporary
 * folder feed a CPrnGridView, and PreviewReport shows that view in a print preview dialog. The
 * dialogs the preview opens are answered either by a zero-delay timer or by DialogDriver handlers.
 * The second test also points HOME at the temporary folder to check where the printed file lands.
 */
#include "ui/print/ReportPreview.h"
#include "DialogDriver.h"
#include "platform/RecordingMessageSink.h"
#include "report/PrnGridView.h"
#include "report/ReportContent.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Every query returns empty, zero or false except DocumentValue, so the template's one cell is the
// only thing with text to lay out.
class OneCellContent : public ReportContent {
public:
    QString PrintLabel(int) const override { return QString(); }
    QString DocumentValue(int) override { return QStringLiteral("value"); }
    QString TableCell(int, int) override { return QString(); }
    int FanCount() const override { return 0; }
    bool IsPlotted(int) const override { return false; }
    QColor CurveColor(int) const override { return QColor(); }
    QString ChartImage(const QString&) const override { return QString(); }
    double CurrentFanFlow() const override { return 0; }
    bool IsSwitchedOn(PrintSwitch) const override { return false; }
};

// Template "a" has one column 200 wide and one row 40 high, and its only cell holds "/v1". A
// failed ASSERT here leaves only this helper, so the calling test goes on.
void WriteOneCellTemplate(const QTemporaryDir& dir) {
    QFile f(dir.filePath("a.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"columns": [200], "rows": [{"height": 40, "cells": [{"text": "/v1"}]}]})");
}

TEST(ReportPreview, ShowsOnePreviewPagePerGroup) {
    QTemporaryDir dir;
    WriteOneCellTemplate(dir);
    OneCellContent content;
    CPrnGridView view(content, dir.path(), dir.path());
    // The two appends are separated by EndSection, which makes two groups and, as checked below,
    // two preview pages.
    view.OnInitialUpdate(PrintMargins{});
    view.AppendTemplate("a");
    view.EndSection();
    view.AppendTemplate("a");

    int pages = -1;
    // A zero-delay timer fires only when an event loop turns, which here is the preview dialog's
    // own. It records the page count and then rejects the dialog, so PreviewReport can return.
    QTimer::singleShot(0, [&pages] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QPrintPreviewDialog*>(w)) {
                if (auto* preview = dialog->findChild<QPrintPreviewWidget*>())
                    pages = preview->pageCount();
                dialog->reject();
            }
        }
    });
    RecordingMessageSink messages;
    EXPECT_EQ(PreviewReport(view, messages), PreviewOutcome::Closed);
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_EQ(pages, 2);
}

// Without a printer, the preview's own Print writes the file it is given
// (the documents folder's PDF folder), as the ribbon's Print does; it wrote
// "print.pdf" in the home folder. Printed from, the preview says so.
TEST(ReportPreview, ItsPrintWithoutAPrinterWritesTheGivenPdfFile) {
    if (!QPrinterInfo::availablePrinterNames().isEmpty())
        GTEST_SKIP() << "a printer is set up";
    QTemporaryDir dir;
    WriteOneCellTemplate(dir);
    // HOME is saved and pointed at a folder inside the temporary folder, so a default file would
    // land where the last check looks.
    const QByteArray home = qgetenv("HOME");
    ASSERT_TRUE(QDir(dir.path()).mkpath("home"));
    qputenv("HOME", dir.filePath("home").toLocal8Bit());
    OneCellContent content;
    CPrnGridView view(content, dir.path(), dir.path());
    view.OnInitialUpdate(PrintMargins{});
    view.AppendTemplate("a");
    const QString pdf = dir.filePath("PDF/project.pdf");
    ASSERT_TRUE(QDir(dir.path()).mkpath("PDF"));

    QString proposed;
    // Each handler returns true once it has acted on its window. The clicks are queued so that
    // each handler returns before the dialog it triggers starts its modal loop.
    DialogDriver driver({[](QWidget* w) {
                             auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
                             if (!preview)
                                 return false;
                             // The preview's tool bar Print.
                             for (QAction* a : preview->findChildren<QAction*>())
                                 if (a->text() == QStringLiteral("Print")) {
                                     QMetaObject::invokeMethod(a, "trigger", Qt::QueuedConnection);
                                     return true;
                                 }
                             return false;
                         },
                         [&proposed](QWidget* w) {
                             // The file name is read before accepting; it is the path the print
                             // dialog proposes to write to.
                             auto* print = qobject_cast<QPrintDialog*>(w);
                             if (!print)
                                 return false;
                             if (auto* file = print->findChild<QLineEdit*>(QStringLiteral("filename")))
                                 proposed = file->text();
                             QMetaObject::invokeMethod(print, "accept", Qt::QueuedConnection);
                             return true;
                         }});
    RecordingMessageSink messages;
    const PreviewOutcome outcome = PreviewReport(view, messages, nullptr, pdf);
    // HOME is restored right after the preview returns and before any check that could end the
    // test early.
    qputenv("HOME", home);
    // A count of 2 means both handlers acted, the preview's Print and then the print dialog.
    EXPECT_EQ(driver.Done(), 2u);
    EXPECT_EQ(proposed, pdf);
    EXPECT_EQ(outcome, PreviewOutcome::Printed);
    EXPECT_TRUE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(dir.filePath("home/print.pdf")));
}

} // namespace
