// The main form on small screens, offscreen: the mouse wheel over a list
// scrolls the form unless the list has the focus, a new run shows its grid
// from the first row, splitters divide grid and chart and are remembered,
// and every control of the form is reachable at the sizes of small screens.

#include "DemoData.h"
#include "document/TARVIKDoc.h"
#include "platform/Settings.h"
#include "ui/ComparisonTableModel.h"
#include "ui/CustomChart.h"
#include "ui/CustomAxisY.h"
#include "ui/DemoTab.h"
#include "ui/EditHNum.h"
#include "ui/FlatComboBox.h"
#include "ui/InputTabView.h"
#include "ui/ResultGridCtrl.h"
#include "ui/ResultTabView.h"
#include "ui/TARVIKView.h"
#include "ui/UOMCombo.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The part of the screen a project's form gets below the ribbon and the
// project tabs and above the status bar.
constexpr int kFrameHeight = 200;
constexpr QSize kSmallScreens[] = {{1366, 768}, {1084, 677}};

QSize FormAreaOf(QSize screen) {
    return {screen.width(), screen.height() - kFrameHeight};
}

// A turn of the mouse wheel over a widget as the window system delivers
// it: the application passes an event the widget leaves on to its parents
// (sendEvent would deliver it as the program's own, to the widget alone).
void TurnWheel(QWidget* widget, int notches) {
    const QPointF local = QRectF(widget->rect()).center();
    QWheelEvent event(local, widget->mapToGlobal(local), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&event);
    QApplication::instance()->notify(widget, &event);
}

QScrollArea* ScrollAreaAround(QWidget* widget) {
    for (QWidget* p = widget->parentWidget(); p; p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p))
            return area;
    return nullptr;
}

// The splitter inside root whose first pane holds first and whose second
// pane holds second.
QSplitter* SplitterBetween(QWidget* root, QWidget* first, QWidget* second) {
    for (QSplitter* s : root->findChildren<QSplitter*>())
        if (s->count() == 2 && (s->widget(0) == first || s->widget(0)->isAncestorOf(first)) &&
            (s->widget(1) == second || s->widget(1)->isAncestorOf(second)))
            return s;
    return nullptr;
}

// Drags a splitter's handle by dy pixels (dx for a horizontal one), as the user does.
void DragHandle(QSplitter* splitter, int by) {
    QSplitterHandle* handle = splitter->handle(1);
    const QPoint from = handle->rect().center();
    const QPoint to = splitter->orientation() == Qt::Vertical ? from + QPoint(0, by) : from + QPoint(by, 0);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(handle, to);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, to);
}

// Shown whole now, cut off by none of the widgets around it.
bool InSight(const QWidget* widget) {
    return widget->isVisible() && widget->visibleRegion().boundingRect() == widget->rect();
}

// How far the user can scroll with a bar: nowhere when it is never shown.
int UserRange(const QScrollBar* bar, Qt::ScrollBarPolicy policy) {
    return policy == Qt::ScrollBarAlwaysOff ? 0 : bar->maximum();
}

// True when the user can scroll the area so that the whole widget is in sight.
bool ReachableIn(const QScrollArea* area, const QWidget* widget) {
    const QRect inContent(widget->mapTo(area->widget(), QPoint(0, 0)), widget->size());
    const QSize view = area->viewport()->size();
    const QRect reach(
        0, 0, view.width() + UserRange(area->horizontalScrollBar(), area->horizontalScrollBarPolicy()),
        view.height() + UserRange(area->verticalScrollBar(), area->verticalScrollBarPolicy()));
    return reach.contains(inContent) && inContent.width() <= view.width() &&
           inContent.height() <= view.height();
}

class SmallScreenForm : public DemoSuite<true> {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        settings = std::make_unique<Settings>(dir.path(), dir.path());
        sink->Clear();
        doc = NewProject();
        view = NewForm(*doc);
    }
    void TearDown() override {
        view.reset();
        doc.reset();
    }

    std::unique_ptr<CTARVIKDoc> NewProject() const {
        DocumentContext context;
        context.machines = machines;
        context.language = language;
        context.messages = sink;
        context.settings = settings.get();
        auto project = std::make_unique<CTARVIKDoc>(context);
        project->OnNewDocument();
        return project;
    }
    std::unique_ptr<CTARVIKView> NewForm(CTARVIKDoc& project, QSize size = FormAreaOf({1366, 768})) const {
        FormContext fc;
        fc.coeffs = coeffs;
        auto form = std::make_unique<CTARVIKView>(&project, fc);
        form->resize(size);
        form->OnInitialUpdate();
        form->show();
        QApplication::setActiveWindow(form.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
    void Calculate(const QString& flow, const QString& pressure) {
        view->FlowEdit()->setText(flow);
        view->PressureEdit()->setText(pressure);
        view->CalculateButton()->click();
        ASSERT_FALSE(doc->m_ventilatore.m_arrSelection.empty()) << sink->Texts().join('|').toStdString();
    }
    // Ticks the first rows of the results grid and keeps them for comparison.
    void KeepFirstRows(int count) {
        CResultGridCtrl* grid = view->ResultsPage()->Grid();
        for (int row = 0; row < count; ++row)
            grid->SetChecked(row, true);
        view->ResultsPage()->AddButton()->click();
    }

    QTemporaryDir dir;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<CTARVIKDoc> doc;
    std::unique_ptr<CTARVIKView> view;
};

} // namespace

TEST_F(SmallScreenForm, WheelOverAListScrollsTheFormUnlessTheListHasTheFocus) {
    view->resize(FormAreaOf({1084, 677}));
    QCoreApplication::processEvents();
    CFlatComboBox* tip = view->TipClearance();
    QScrollArea* form = ScrollAreaAround(tip);
    ASSERT_NE(form, nullptr);
    ASSERT_GT(form->verticalScrollBar()->maximum(), 0) << "the form should be taller than its area";
    form->verticalScrollBar()->setValue(0);
    view->FlowEdit()->setFocus();
    ASSERT_EQ(tip->currentIndex(), 0);

    // Scrolling down while the list passes under the pointer: the form
    // moves, the tip clearance stays 1 %.
    TurnWheel(tip, -2);
    EXPECT_EQ(tip->currentIndex(), 0);
    EXPECT_FALSE(tip->hasFocus());
    EXPECT_GT(form->verticalScrollBar()->value(), 0);
    const int scrolled = form->verticalScrollBar()->value();
    for (QComboBox* unit : std::initializer_list<QComboBox*>{view->FlowUnit(), view->Materials()}) {
        const int before = unit->currentIndex();
        TurnWheel(unit, 1);
        EXPECT_EQ(unit->currentIndex(), before) << unit->currentText().toStdString();
    }
    EXPECT_LT(form->verticalScrollBar()->value(), scrolled);

    // A list the user clicked into takes the wheel.
    tip->setFocus();
    ASSERT_TRUE(tip->hasFocus());
    TurnWheel(tip, -1);
    EXPECT_EQ(tip->currentIndex(), 1);
}

TEST_F(SmallScreenForm, NewRunShowsTheGridFromItsFirstRow) {
    Calculate(QStringLiteral("3600"), QStringLiteral("80"));
    QCoreApplication::processEvents();
    QTableView* grid = view->ResultsPage()->Grid();
    QScrollBar* bar = grid->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the grid should hold more rows than it shows";
    bar->setValue(bar->maximum());

    Calculate(QStringLiteral("3500"), QStringLiteral("90"));
    QCoreApplication::processEvents();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    const QRect first = grid->visualRect(grid->model()->index(0, 1));
    EXPECT_TRUE(grid->viewport()->rect().contains(first));
}

TEST_F(SmallScreenForm, SplittersDivideTheSpaceAndAreRemembered) {
    Calculate(QStringLiteral("3600"), QStringLiteral("80"));
    KeepFirstRows(2);
    struct Case {
        const char* name;
        int tab; // the page in front while its splitter is dragged
        std::function<QSplitter*(CTARVIKView&)> find;
        int by;
    };
    const Case cases[] = {
        {"input side | pages", 0,
         [](CTARVIKView& v) { return SplitterBetween(&v, v.FlowEdit(), v.TabControl()); }, -60},
        {"results grid | chart", 0,
         [](CTARVIKView& v) {
             return SplitterBetween(v.ResultsPage(), v.ResultsPage()->Grid(),
                                    v.ResultsPage()->GetChartCtrl());
         },
         -40}, // the chart is no lower than its axis titles need

        {"comparison grid | views", 1,
         [](CTARVIKView& v) {
             return SplitterBetween(v.ComparePage(), v.ComparePage()->Grid(),
                                    v.ComparePage()->GetPerformanceChartCtrl());
         },
         30},
    };
    std::vector<QList<int>> dragged;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->TabControl()->setCurrentIndex(c.tab);
        QCoreApplication::processEvents();
        QSplitter* splitter = c.find(*view);
        ASSERT_NE(splitter, nullptr);
        const QList<int> before = splitter->sizes();
        DragHandle(splitter, c.by);
        const QList<int> after = splitter->sizes();
        EXPECT_EQ(after[0], before[0] + c.by);
        EXPECT_EQ(after[1], before[1] - c.by);
        dragged.push_back(after);
    }

    // The next project window shows the space divided as the user left it.
    auto project = NewProject();
    auto form = NewForm(*project);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        form->TabControl()->setCurrentIndex(cases[i].tab);
        QCoreApplication::processEvents();
        QSplitter* splitter = cases[i].find(*form);
        ASSERT_NE(splitter, nullptr);
        EXPECT_EQ(splitter->sizes(), dragged[i]);
    }
}

TEST_F(SmallScreenForm, EveryControlIsReachableOnSmallScreens) {
    Calculate(QStringLiteral("3600"), QStringLiteral("80"));
    KeepFirstRows(2);
    for (const QSize screen : kSmallScreens) {
        const QSize area = FormAreaOf(screen);
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
        view->resize(area);
        // A form whose least size is larger than its area would be cut off.
        EXPECT_EQ(view->size(), area);
        for (int tab : {0, 1}) {
            view->TabControl()->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            QWidget* page = view->TabControl()->currentWidget();
            std::vector<QWidget*> controls{view->DensityLabel()};
            for (QWidget* w : view->findChildren<QWidget*>())
                if ((qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                     qobject_cast<QLineEdit*>(w)) &&
                    w->isVisibleTo(view.get()) &&
                    (!view->TabControl()->isAncestorOf(w) || page->isAncestorOf(w)))
                    controls.push_back(w);
            for (QWidget* w : controls) {
                const QScrollArea* area = ScrollAreaAround(w);
                EXPECT_TRUE(area ? ReachableIn(area, w) : InSight(w))
                    << w->metaObject()->className() << " "
                    << (qobject_cast<QAbstractButton*>(w)
                            ? qobject_cast<QAbstractButton*>(w)->text().toStdString()
                            : std::string());
            }
        }
        // CALCOLA is in sight wherever the input side is scrolled to.
        QScrollBar* inputs = ScrollAreaAround(view->FlowEdit())->verticalScrollBar();
        for (int at : {inputs->minimum(), inputs->maximum()}) {
            inputs->setValue(at);
            EXPECT_TRUE(InSight(view->CalculateButton())) << at;
        }
    }
}

TEST_F(SmallScreenForm, NoiseAxisTitlesStandWholeBesideTheirCharts) {
    Calculate(QStringLiteral("3600"), QStringLiteral("80"));
    KeepFirstRows(1);
    view->TabControl()->setCurrentIndex(1);
    CResultTabView* page = view->ComparePage();
    page->Grid()->selectRow(0);
    page->ModeButton(CResultTabView::kModeNoise)->click();
    ASSERT_EQ(page->ViewMode(), CResultTabView::kModeNoise);
    for (const QSize screen : kSmallScreens) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
        view->resize(FormAreaOf(screen));
        QCoreApplication::processEvents();
        EXPECT_EQ(view->size(), FormAreaOf(screen));
        for (int which : {0, 1}) {
            QChart* chart = page->GetNoiseChart(which);
            const auto axes = chart->axes(Qt::Vertical);
            ASSERT_EQ(axes.size(), 1);
            const QString title = axes.front()->titleText();
            ASSERT_FALSE(title.isEmpty());
            const int titleLength = QFontMetrics(axes.front()->titleFont()).horizontalAdvance(title);
            EXPECT_GE(chart->plotArea().height(), titleLength) << title.toStdString();
            // Each chart scrolls whole into sight in its pane, and the pane in the page.
            QChartView* chartView = page->GetNoiseChartCtrl(which);
            QScrollArea* pane = ScrollAreaAround(chartView);
            EXPECT_TRUE(ReachableIn(pane, chartView));
            EXPECT_TRUE(ReachableIn(ScrollAreaAround(pane), pane));
        }
    }
}

TEST_F(SmallScreenForm, PerformanceAxisTitlesStandWholeAsTheSpaceIsFirstDivided) {
    Calculate(QStringLiteral("3600"), QStringLiteral("80"));
    KeepFirstRows(2);
    view->ResultsPage()->Grid()->selectRow(0);
    view->ComparePage()->Model()->setData(view->ComparePage()->Model()->index(0, 0), Qt::Checked,
                                          Qt::CheckStateRole);
    for (const QSize screen : kSmallScreens) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(screen.width()).arg(screen.height()).toStdString());
        view->resize(FormAreaOf(screen));
        for (int tab : {0, 1}) {
            view->TabControl()->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            QChart* chart =
                tab == 0 ? view->ResultsPage()->GetChart() : view->ComparePage()->GetPerformanceChart();
            for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) {
                const int titleLength = QFontMetrics(axis->titleFont()).horizontalAdvance(axis->titleText());
                EXPECT_GE(chart->plotArea().height(), titleLength)
                    << tab << " " << axis->titleText().toStdString();
            }
        }
    }
}


namespace {

// The texts a chart shortened to fit ("1000…", "P…"): its axis labels and
// titles and its legend's names.
QStringList ShortenedTexts(const QChart& chart) {
    QStringList cut;
    for (QGraphicsItem* item : chart.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible() && chart.isAncestorOf(item)) {
            const QString shown = text->toPlainText();
            if (shown.contains(QChar(0x2026)) || shown.contains(QStringLiteral("...")))
                cut << shown;
        }
    return cut;
}

// Where the value axes of a performance chart overlap one another, "" for nowhere.
std::string OverlappingAxes(CCustomChart& chart) {
    double right = chart.plotArea().right() + chart.GetAxisRect(chart.SecondaryAxisY()).width();
    for (int slot = 0; slot < CCustomChart::kMaxCustomAxes; ++slot) {
        const CCustomAxisY* axis = chart.CustomAxisInSlot(slot);
        if (!axis || !axis->IsShown())
            continue;
        if (axis->AxisRect().left() < right)
            return axis->titleText().toStdString() + " on the axis before it";
        right = axis->AxisRect().right();
    }
    return right <= chart.size().width() ? std::string() : "the last axis off the chart";
}

} // namespace

// With the form/pages splitter dragged far right (about x = 900 at
// 1366x768), and the comparison splitter dragged down, each performance
// chart keeps the width and height its axes need: the splitters stop there,
// no label, title or legend name is shortened, the value axes stand side
// by side and the long sound-pressure title stands whole beside the plot.
TEST_F(SmallScreenForm, ChartsKeepTheSizeTheirAxesNeedWhereverTheSplittersGo) {
    settings->WriteProfileInt(QStringLiteral("Options"), QStringLiteral("DB"), 1);
    settings->WriteProfileInt(QStringLiteral("Options"), QStringLiteral("SoundP"), 1);
    Calculate(QStringLiteral("20000"), QStringLiteral("400"));
    KeepFirstRows(2);
    view->ResultsPage()->Grid()->selectRow(0);
    CResultTabView* compare = view->ComparePage();
    QSplitter* form = SplitterBetween(view.get(), view->FlowEdit(), view->TabControl());
    ASSERT_NE(form, nullptr);
    const struct {
        const char* name;
        int tab, ticked;
    } cases[] = {{"results page", 0, 0}, {"one kept fan, with its legend", 1, 1}, {"two kept fans", 1, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->TabControl()->setCurrentIndex(c.tab);
        for (int record = 0; record < 2; ++record) {
            const int row = compare->Model()->RowOfRecord(record);
            compare->Model()->setData(compare->Model()->index(row, 0), record < c.ticked ? Qt::Checked : Qt::Unchecked,
                                      Qt::CheckStateRole);
        }
        QCoreApplication::processEvents();
        DragHandle(form, 900 - form->handle(1)->geometry().center().x());
        if (c.tab == 1)
            DragHandle(SplitterBetween(compare, compare->Grid(), compare->GetPerformanceChartCtrl()), 400);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(view->size(), FormAreaOf({1366, 768}));
        CCustomChart* chart = c.tab == 0 ? static_cast<CCustomChart*>(view->ResultsPage()->GetChart())
                                         : compare->GetPerformanceChart();
        EXPECT_EQ(ShortenedTexts(*chart), QStringList());
        EXPECT_EQ(OverlappingAxes(*chart), "");
        for (QAbstractAxis* axis : chart->axes(Qt::Vertical)) {
            const int title = QFontMetrics(axis->titleFont()).horizontalAdvance(axis->titleText());
            EXPECT_GE(chart->plotArea().height(), title) << axis->titleText().toStdString();
        }
    }
}
