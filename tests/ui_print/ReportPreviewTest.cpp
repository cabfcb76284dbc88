#include "ui/print/ReportPreview.h"
#include "platform/RecordingMessageSink.h"
#include "report/PrnGridView.h"
#include "report/ReportContent.h"

#include <QApplication>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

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
    bool PrintSwitch(int) const override { return false; }
};

TEST(ReportPreview, ShowsOnePreviewPagePerGroup) {
    QTemporaryDir dir;
    QFile f(dir.filePath("a.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"columns": [200], "rows": [{"height": 40, "cells": [{"text": "/v1"}]}]})");
    f.close();
    OneCellContent content;
    CPrnGridView view(content, dir.path(), dir.path());
    view.OnInitialUpdate(PrintMargins{});
    view.AppendTemplate("a");
    view.EndSection();
    view.AppendTemplate("a");

    int pages = -1;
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

} // namespace
