// Chart pictures for the report: laid out wide enough that no axis label is
// shortened.
#include "ui/ChartImage.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QGraphicsLayout>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QPainter>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The axis texts of the chart as it is laid out at `size`.
QStringList LabelsAt(QChart* chart, const QSize& size) {
    chart->setGeometry(QRectF(QPointF(0, 0), QSizeF(size)));
    chart->layout()->activate();
    QStringList texts;
    for (QGraphicsItem* item : chart->scene()->items())
        if (auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            texts << text->toPlainText();
    return texts;
}

// A noise spectrum as the comparison page draws it: eight bands and the
// total, whose label is the longest.
TEST(ChartImage, SizeForWholeLabelsKeepsEveryBandLabelWhole) {
    QChartView view;
    QChart* chart = view.chart();
    chart->legend()->setVisible(false);
    auto* set = new QBarSet(QStringLiteral("Pressione sonora dB(A)"));
    const QStringList bands = {"62Hz",   "125Hz",  "250Hz",  "500Hz",       "1000Hz",
                               "2000Hz", "4000Hz", "8000Hz", "Totale dB(A)"};
    for (int i = 0; i < bands.size(); ++i)
        set->append(60 + i);
    auto* series = new QBarSeries;
    series->append(set);
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis;
    x->append(bands);
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    auto* y = new QValueAxis;
    y->setTitleText(QStringLiteral("Pressione sonora dB(A)"));
    chart->addAxis(y, Qt::AlignLeft);
    series->attachAxis(y);

    const QSize small(420, 280);
    ASSERT_FALSE(LabelsAt(chart, small).filter(QStringLiteral("...")).isEmpty())
        << "the labels fit already; the case shows nothing";
    const QSize size = SizeForWholeLabels(chart, small);
    EXPECT_GT(size.width(), small.width());
    EXPECT_NEAR(double(size.width()) / size.height(), double(small.width()) / small.height(), 0.02);
    const QStringList texts = LabelsAt(chart, size);
    EXPECT_TRUE(texts.filter(QStringLiteral("...")).isEmpty()) << texts.join('|').toStdString();
    for (const QString& band : bands)
        EXPECT_TRUE(texts.contains(band)) << band.toStdString();

    // On two lines the total's label needs no wider picture than the bands'.
    BreakCategoryLabels(chart);
    const QSize broken = SizeForWholeLabels(chart, small);
    EXPECT_LT(broken.width(), size.width());
    const QStringList lines = LabelsAt(chart, broken);
    EXPECT_TRUE(lines.filter(QStringLiteral("...")).isEmpty()) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Totale\ndB(A)"))) << lines.join('|').toStdString();
}

// A chart with a titled value axis below and a named line, as the
// performance charts have, shown at a fixed size.
std::unique_ptr<QChartView> TitledChart(const QString& title, const QString& name) {
    auto view = std::make_unique<QChartView>();
    auto* line = new QLineSeries;
    line->setName(name);
    line->append({QPointF(0, 1), QPointF(1, 3), QPointF(2, 2)});
    view->chart()->addSeries(line);
    auto* x = new QValueAxis;
    x->setTitleText(title);
    view->chart()->addAxis(x, Qt::AlignBottom);
    line->attachAxis(x);
    auto* y = new QValueAxis;
    view->chart()->addAxis(y, Qt::AlignLeft);
    line->attachAxis(y);
    view->resize(420, 300);
    view->show();
    QCoreApplication::processEvents();
    return view;
}

QImage Picture(QChartView& view) {
    QImage image(view.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter);
    return image;
}

// A picture taken while the texts are swapped shows the new texts at once,
// as a chart drawn with them does, and the chart shows its own texts again
// afterwards.
TEST(ChartImage, TextSwapShowsInThePictureAndIsUndone) {
    const auto screen = TitledChart(QStringLiteral("Flow m3/h"), QStringLiteral("Static pressure"));
    const auto paper = TitledChart(QStringLiteral("Portata m3/h"), QStringLiteral("Pressione statica"));
    const QImage before = Picture(*screen);
    QImage swapped;
    {
        ChartTextSwap swap(screen->chart(),
                           {{QStringLiteral("Flow m3/h"), QStringLiteral("Portata m3/h")},
                            {QStringLiteral("Static pressure"), QStringLiteral("Pressione statica")}});
        swapped = Picture(*screen);
    }
    EXPECT_FALSE(swapped == before);
    EXPECT_TRUE(swapped == Picture(*paper));
    EXPECT_TRUE(Picture(*screen) == before);
    EXPECT_EQ(screen->chart()->axes(Qt::Horizontal).front()->titleText(), QStringLiteral("Flow m3/h"));
}

} // namespace
