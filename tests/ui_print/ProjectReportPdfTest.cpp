#include <QXYSeries>
// The report end to end on the demo catalogue: a selection on the main form,
// the results page answering the print hints, the report written as a PDF
// into build/test-output/reports/ and read back with pdftotext.
#include "DemoData.h"
#include "DialogDriver.h"
#include "document/TARVIKDoc.h"
#include "report/ReportPrintRun.h"
#include "report/ReportValues.h"
#include "ui/ComparisonTableModel.h"
#include "ui/CustomChart.h"
#include "ui/DemoTab.h"
#include "ui/EditH.h"
#include "ui/InputTabView.h"
#include "ui/ResultGridCtrl.h"
#include "ui/ResultTabView.h"
#include "ui/TARVIKView.h"
#include "ui/UOMCombo.h"
#include "ui/print/ProjectPrint.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

namespace {

QString OutputFolder() {
    const QString path = QDir(QStringLiteral(BRISANTO_STAGE_DIR "/../test-output/reports")).absolutePath();
    QDir().mkpath(path);
    return path;
}

// The text of a PDF: with `layout` as the page places it, else in reading
// order, each cell's text in one piece.
QString PdfText(const QString& pdf, bool layout = true) {
    QProcess p;
    p.start("pdftotext", layout ? QStringList{"-layout", pdf, "-"} : QStringList{pdf, "-"});
    if (!p.waitForFinished(30000))
        return {};
    // One blank between words, whatever the layout made of them; ligatures
    // of the PDF's fonts ("ﬂ") as their letters.
    return QString::fromUtf8(p.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

// The words of a PDF whose box reaches right of `x` points.
QStringList WordsRightOf(const QString& pdf, double x) {
    QProcess p;
    p.start("pdftotext", {"-bbox", pdf, "-"});
    if (!p.waitForFinished(30000))
        return {QStringLiteral("(pdftotext failed)")};
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"[-0-9.]+\" yMin=\"[-0-9.]+\" xMax=\"([-0-9.]+)\" yMax=\"[-0-9.]+\">([^<]*)</word>"));
    QStringList past;
    for (const auto& m : word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())))
        if (m.captured(1).toDouble() > x)
            past << m.captured(2);
    return past;
}

// Height in pixels of the text in the first row of a drop-down list's
// popup, as the list paints it now.
int PopupTextHeight(QComboBox* combo) {
    combo->showPopup();
    QCoreApplication::processEvents();
    QAbstractItemView* list = combo->view();
    const QRect row = list->visualRect(list->model()->index(0, 0)).intersected(list->viewport()->rect());
    const QImage shot = list->viewport()->grab(row).toImage();
    // Inside the row's frame and focus marks.
    const QImage image = shot.copy(shot.rect().adjusted(4, 3, -4, -3));
    combo->hidePopup();
    // Text is what stands out from the row's background, its commonest grey.
    std::array<int, 256> greys{};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++greys[static_cast<size_t>(qGray(image.pixel(x, y)))];
    const int background = static_cast<int>(std::max_element(greys.begin(), greys.end()) - greys.begin());
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - background) > 80) {
                if (top < 0)
                    top = y;
                bottom = y;
                break;
            }
    return top < 0 ? 0 : bottom - top + 1;
}

// What printing must leave as it was: the application's font, palette and
// style, and every window with its own font, palette, size and visibility.
struct ApplicationLooks {
    QFont font;
    QPalette palette;
    QString style;
    QStringList windows;

    static ApplicationLooks Now() {
        ApplicationLooks looks{
            QApplication::font(), QApplication::palette(), QApplication::style()->name(), {}};
        for (QWidget* w : QApplication::topLevelWidgets())
            looks.windows << QStringLiteral("%1 %2 %3 %4x%5 %6")
                                 .arg(w->metaObject()->className(), w->font().toString())
                                 .arg(w->palette().cacheKey())
                                 .arg(w->width())
                                 .arg(w->height())
                                 .arg(w->isVisible());
        looks.windows.sort();
        return looks;
    }
};

class ProjectReport : public DemoSuite<true> {
protected:
    void SetUp() override { Open(language); }
    // A new project whose reports are printed in the given language, with
    // the results of a selection; the interface in English unless told.
    void Open(const CLanguage* printLanguage, const CLanguage* interfaceLanguage = nullptr) {
        view.reset();
        doc.reset();
        DocumentContext context;
        context.machines = machines;
        context.language = interfaceLanguage ? interfaceLanguage : language;
        context.printLanguage = printLanguage;
        context.messages = sink;
        context.reportPath = QStringLiteral(BRISANTO_STAGE_DIR "/report");
        context.bmpPath = QStringLiteral(BRISANTO_STAGE_DIR "/BMP");
        doc = std::make_unique<CTARVIKDoc>(context);
        doc->OnNewDocument();
        FormContext fc;
        fc.coeffs = coeffs;
        view = std::make_unique<CTARVIKView>(doc.get(), fc);
        view->resize(1400, 860);
        view->OnInitialUpdate();
        // Laid out as on screen: the chart images take the chart's size.
        view->show();
        QCoreApplication::processEvents();
        grid = view->ResultsPage()->Grid();
        view->FlowEdit()->setText(QStringLiteral("3600"));
        view->PressureEdit()->setText(QStringLiteral("80"));
        view->CalculateButton()->click();
        ASSERT_GE(grid->rowCount(), 3) << sink->Texts().join('|').toStdString();
        doc->m_strTexts[ProjectFields::m_strCliente] = "Acme Cooling Towers Ltd.";
        doc->m_strTexts[ProjectFields::m_strNote] = "Quotation 2026/118: fans for the cooling tower refit.";
    }
    void TearDown() override {
        view.reset();
        doc.reset();
    }
    // Fans 0, 1 and 2 kept for comparison and ticked on the comparison tab,
    // as a user does.
    void CompareThreeFans() {
        for (int id : {0, 1, 2})
            grid->SetChecked(grid->FindRowById(id), true);
        view->ResultsPage()->AddButton()->click();
        ASSERT_EQ(doc->m_arrResults.size(), 3u);
        view->TabControl()->setCurrentIndex(1);
        QCoreApplication::processEvents();
        CResultTabView* page = view->ComparePage();
        ASSERT_NE(page, nullptr);
        for (int record : {0, 1, 2}) {
            const int row = page->Model()->RowOfRecord(record);
            ASSERT_GE(row, 0);
            page->Model()->setData(page->Model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        }
        for (const FANMULTIRESULT& r : doc->m_arrResults)
            ASSERT_EQ(r[FMR_PLOTTED].toInt(), 1);
        doc->m_bSingleResultPrint = 0;
        doc->m_shown.SetCurrent(0);
    }
    void PreviewThenPdf(const QString& pdf, const std::function<void()>& afterEach);
    void AllSwitches(int on) {
        doc->m_nPrintGraphPanoramic = doc->m_nPrintGraph = doc->m_nPrintNoise = on;
        doc->m_nPrintDatasheet = doc->m_nPrintTable = doc->m_nPrintCompare = on;
    }

    std::unique_ptr<CTARVIKDoc> doc;
    std::unique_ptr<CTARVIKView> view;
    CResultGridCtrl* grid = nullptr;
};

TEST_F(ProjectReport, SingleFanWithEverySwitch) {
    grid->selectRow(grid->FindRowById(0));
    ASSERT_EQ(doc->m_bSingleResultPrint, 1);
    AllSwitches(1);
    const size_t kept = doc->m_arrResults.size();
    const QString pdf = OutputFolder() + "/single-fan.pdf";
    QString description, flowCaption, flow, pressure;
    {
        ReportPrintRun run(*doc);
        run.Assemble();
        ASSERT_EQ(doc->m_arrResults.size(), kept + 1);
        description = doc->m_arrResultNames.back();
        GetTemplateValue(*doc, 15, flowCaption);
        GetTemplateValue(*doc, 16, flow);
        GetTemplateValue(*doc, 22, pressure);
        ASSERT_TRUE(run.View().PrintToPdf(pdf));
        // The results page drew the chart into its private folder.
        EXPECT_FALSE(doc->m_strImgGraph.isEmpty());
        EXPECT_TRUE(QFile::exists(doc->m_strImgGraph));
    }
    EXPECT_FALSE(QFile::exists(doc->m_strImgGraph));
    EXPECT_EQ(doc->m_arrResults.size(), kept);

    const QString text = PdfText(pdf);
    ASSERT_FALSE(text.isEmpty()) << "pdftotext gave nothing";
    EXPECT_TRUE(text.contains("Fan: " + description.simplified())) << text.toStdString();
    EXPECT_TRUE(text.contains(flowCaption + " " + flow))
        << flowCaption.toStdString() << " " << flow.toStdString();
    EXPECT_TRUE(flowCaption.endsWith("[m3/h]"));
    EXPECT_TRUE(text.contains(pressure));
    EXPECT_TRUE(text.contains("Customer: Acme Cooling Towers Ltd."));
    EXPECT_TRUE(text.contains("Page 1 of "));
    EXPECT_TRUE(text.contains("Performance table"));
    EXPECT_TRUE(text.contains("Impeller data sheet"));
    EXPECT_TRUE(text.contains("Quotation 2026/118"));
}

TEST_F(ProjectReport, ComparisonOfThreeFans) {
    CompareThreeFans();
    AllSwitches(0);
    doc->m_nPrintGraph = 1;
    doc->m_nPrintTable = 1;
    doc->m_nPrintCompare = 1;
    const QString pdf = OutputFolder() + "/comparison-3-fans.pdf";
    {
        ReportPrintRun run(*doc);
        run.Assemble();
        ASSERT_TRUE(run.View().PrintToPdf(pdf));
    }
    EXPECT_EQ(doc->m_arrResults.size(), 3u);
    EXPECT_EQ(doc->m_shown.Current(), 0);
    // Each fan's sheet has its curves, drawn on a chart of their own: the
    // results page, where no row is chosen, shows no fan.
    EXPECT_LT(doc->m_shown.SavedRow(), 0);
    ASSERT_NE(view->ResultsPage()->PrintedChart(), nullptr);
    EXPECT_FALSE(view->ResultsPage()->PrintedChart()->series().isEmpty());
    for (QAbstractSeries* series : view->ResultsPage()->GetChart()->series())
        EXPECT_EQ(qobject_cast<QXYSeries*>(series)->count(), 0);
    const QString text = PdfText(pdf);
    for (const QString& name : doc->m_arrResultNames)
        EXPECT_TRUE(text.contains("Fan: " + name.simplified())) << name.toStdString();
    EXPECT_TRUE(text.contains("Fan comparison"));
    EXPECT_TRUE(text.contains("Air flow [m3/h]"));
    EXPECT_TRUE(text.contains("Page 1 of "));
}

// Customer and note print whole, however long: a 50-character customer
// keeps its last letter, a 300-character one wraps in its cell, and a note
// of many lines grows its box.
TEST_F(ProjectReport, LongCustomerAndNotePrintWhole) {
    const QString fifty = QStringLiteral("Officine Meccaniche Riunite di Borgo San Dalmazzo.");
    ASSERT_EQ(fifty.size(), 50);
    QString threeHundred;
    for (int word = 1; threeHundred.size() < 300; ++word)
        threeHundred += QStringLiteral("Cliente%1 ").arg(word, 3, 10, QLatin1Char('0'));
    threeHundred = threeHundred.left(299) + QLatin1Char('Z');
    ASSERT_EQ(threeHundred.size(), 300);
    QStringList noteLines;
    for (int line = 1; line <= 12; ++line)
        noteLines << QStringLiteral("Note line %1: delivery, mounting and test run as agreed.").arg(line);
    const QString note = noteLines.join('\n').left(300);
    grid->selectRow(grid->FindRowById(0));
    AllSwitches(0);
    doc->m_nPrintGraph = 1;
    for (const QString& customer : {fifty, threeHundred}) {
        SCOPED_TRACE(customer.size());
        doc->m_strTexts[ProjectFields::m_strCliente] = customer;
        doc->m_strTexts[ProjectFields::m_strNote] = note;
        const QString pdf =
            OutputFolder() + QStringLiteral("/customer-%1-and-long-note.pdf").arg(customer.size());
        double gridRight = 0; // points
        {
            ReportPrintRun run(*doc);
            run.Assemble();
            ASSERT_TRUE(run.View().PrintToPdf(pdf));
            gridRight = (run.View().Margins().left + run.View().Sections().front().Width()) * 72.0 / 96.0;
        }
        // Nothing is cut at a cell's edge: no word reaches past the grid.
        EXPECT_EQ(WordsRightOf(pdf, gridRight + 0.5).join(' ').toStdString(), "");
        const QString text = PdfText(pdf, false);
        EXPECT_TRUE(text.contains("Customer: " + customer)) << text.toStdString();
        EXPECT_TRUE(text.contains(QString(note).replace('\n', ' ').simplified())) << text.toStdString();
    }
}

// The comparison sheet names each compared fan once, beside its colour; with
// the one-page view of each fan before it, each fan's page names it once more.
TEST_F(ProjectReport, ComparisonSheetListsEachFanOnce) {
    const struct {
        const char* pdf;
        bool onePagePerFan;
        int namesPerFan;
    } cases[] = {{"comparison-sheet.pdf", false, 1}, {"comparison-3-fans-one-page-per-fan.pdf", true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pdf);
        Open(language);
        CompareThreeFans();
        AllSwitches(0);
        doc->m_nPrintGraphPanoramic = c.onePagePerFan;
        doc->m_nPrintCompare = 1;
        const QString pdf = OutputFolder() + "/" + c.pdf;
        {
            ReportPrintRun run(*doc);
            run.View().SetDisplayResolution(ReportDisplayResolution(view.get()));
            run.Assemble();
            ASSERT_TRUE(run.View().PrintToPdf(pdf));
        }
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains("Fan comparison"));
        for (const QString& name : doc->m_arrResultNames)
            EXPECT_EQ(text.count(name.simplified()), c.namesPerFan) << name.toStdString() << "\n"
                                                                    << text.toStdString();
    }
}

// The one-page view of a fan: its result sheets, curves and both noise
// pictures (each under its title, the pressure one with its distance and
// sound field) on one A4 page, in either print language; three compared
// fans print three pages.
TEST_F(ProjectReport, PanoramicGroupIsOnePagePerFanInBothPrintLanguages) {
    const struct {
        const char* table;
        const char* fan;
        QStringList titles;
    } cases[] = {
        {"English", "Fan: ", {"Sound power spectrum", "Sound pressure spectrum", "Distance"}},
        {"Italiano",
         "Ventilatore: ",
         {"Spettro di potenza sonora", "Spettro di pressione sonora", "Distanza"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        CLanguage print;
        ASSERT_TRUE(print.Open(QString::fromLatin1(c.table), languageDb));
        Open(&print);
        CompareThreeFans();
        AllSwitches(0);
        doc->m_nPrintGraphPanoramic = 1;
        const QString pdf = OutputFolder() + "/one-page-per-fan-" + c.table + ".pdf";
        {
            ReportPrintRun run(*doc);
            run.View().SetDisplayResolution(ReportDisplayResolution(view.get()));
            run.Assemble();
            ASSERT_TRUE(run.View().PrintToPdf(pdf));
        }
        QProcess info;
        info.start("pdfinfo", {pdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        EXPECT_TRUE(
            QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+3\\n")));
        const QString text = PdfText(pdf);
        EXPECT_EQ(text.count(QString::fromLatin1(c.fan)), 3) << text.toStdString();
        for (const QString& title : c.titles)
            EXPECT_EQ(text.count(title), 3) << title.toStdString();
        view.reset();
        doc.reset();
    }
}

// The chart pictures of a comparison print speak the print language, not
// the interface's: with the interface in English and the report in Italian
// every picture differs from the English report's, and the noise pictures,
// which owe nothing to the window, are those of an all-Italian program.
TEST_F(ProjectReport, ChartPicturesSpeakThePrintLanguage) {
    CLanguage italian;
    ASSERT_TRUE(italian.Open(QStringLiteral("Italiano"), languageDb));
    struct Pictures {
        QImage graph, compare, noise1, noise2;
    };
    auto printed = [&](const CLanguage* interface, const CLanguage* print) {
        Open(print, interface);
        CompareThreeFans();
        AllSwitches(0);
        doc->m_nPrintGraph = doc->m_nPrintNoise = doc->m_nPrintCompare = 1;
        ReportPrintRun run(*doc);
        run.Assemble();
        return Pictures{QImage(doc->m_strImgGraph), QImage(doc->m_strImgCompare), QImage(doc->m_strImgNoise1),
                        QImage(doc->m_strImgNoise2)};
    };
    const Pictures english = printed(language, language);
    const Pictures mixed = printed(language, &italian);
    const Pictures allItalian = printed(&italian, &italian);
    const struct {
        const char* name;
        QImage Pictures::*picture;
        bool ownsNothingToTheWindow;
    } cases[] = {{"graph", &Pictures::graph, false},
                 {"compare", &Pictures::compare, false},
                 {"noise 1", &Pictures::noise1, true},
                 {"noise 2", &Pictures::noise2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE((mixed.*c.picture).isNull());
        EXPECT_FALSE(mixed.*c.picture == english.*c.picture);
        if (c.ownsNothingToTheWindow) {
            EXPECT_TRUE(mixed.*c.picture == allItalian.*c.picture);
        }
    }
}

// Every chart picture is drawn at the shape of its cell on the sheet: the
// pictures of a print are the same whatever the size of the window.
TEST_F(ProjectReport, ChartPicturesDoNotFollowTheWindowsSize) {
    CompareThreeFans();
    AllSwitches(0);
    doc->m_nPrintGraph = doc->m_nPrintNoise = doc->m_nPrintCompare = 1;
    auto printed = [&] {
        ReportPrintRun run(*doc);
        run.Assemble();
        return std::array<QImage, 4>{QImage(doc->m_strImgGraph), QImage(doc->m_strImgCompare),
                                     QImage(doc->m_strImgNoise1), QImage(doc->m_strImgNoise2)};
    };
    const std::array<QImage, 4> large = printed();
    view->resize(1000, 700);
    QCoreApplication::processEvents();
    const std::array<QImage, 4> small = printed();
    for (size_t i = 0; i < large.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(large[i].isNull());
        EXPECT_TRUE(small[i] == large[i]);
    }
}

// A preview opened and closed with its title-bar button, then a print to a
// PDF file, as the window runs them: the pages as the user sees them are
// painted before the preview closes. `afterEach` runs after each output.
void ProjectReport::PreviewThenPdf(const QString& pdf, const std::function<void()>& afterEach) {
    int previewPages = 0;
    {
        DialogDriver driver({[&](QWidget* w) {
            auto* preview = qobject_cast<QPrintPreviewDialog*>(w);
            auto* pages = preview ? preview->findChild<QPrintPreviewWidget*>() : nullptr;
            if (!pages || pages->pageCount() == 0)
                return false;
            previewPages = pages->pageCount();
            pages->grab();
            QMetaObject::invokeMethod(preview, "close", Qt::QueuedConnection);
            return true;
        }});
        EXPECT_TRUE(PrintProjectDocument(*doc, 1, QString(), view.get()));
    }
    EXPECT_GT(previewPages, 1);
    QCoreApplication::processEvents();
    afterEach();

    QFile::remove(pdf);
    ReportOutputs toPdf = DefaultReportOutputs();
    toPdf.hasPrinter = [] { return false; };
    {
        DialogDriver driver({[&](QWidget* w) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (d) {
                d->selectFile(pdf);
                QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
            }
            return d != nullptr;
        }});
        EXPECT_TRUE(PrintProjectDocument(*doc, 0, QString(), view.get(), toPdf));
    }
    EXPECT_TRUE(QFile::exists(pdf));
    QCoreApplication::processEvents();
    afterEach();
}

// Printing leaves the application's font, palette and style and every
// window as they were.
TEST_F(ProjectReport, PrintingLeavesTheApplicationsLooksAsTheyWere) {
    grid->selectRow(grid->FindRowById(0));
    AllSwitches(1);
    PopupTextHeight(view->FlowUnit()); // the list's popup window exists before as after
    const ApplicationLooks before = ApplicationLooks::Now();
    PreviewThenPdf(OutputFolder() + "/looks-after-print.pdf", [&] {
        const ApplicationLooks after = ApplicationLooks::Now();
        EXPECT_EQ(after.font, before.font) << after.font.toString().toStdString();
        EXPECT_EQ(after.palette, before.palette);
        EXPECT_EQ(after.style, before.style);
        EXPECT_EQ(after.windows.join("\n").toStdString(), before.windows.join("\n").toStdString());
    });
}

// After printing, a drop-down list draws its text as high as before (the
// report's fonts once shrank it to a few pixels for the rest of the session).
TEST_F(ProjectReport, DropDownTextKeepsItsHeightAfterPrinting) {
    grid->selectRow(grid->FindRowById(0));
    AllSwitches(1);
    QComboBox* flowUnit = view->FlowUnit();
    ASSERT_GT(flowUnit->count(), 0);
    const int textHeight = PopupTextHeight(flowUnit);
    ASSERT_GT(textHeight, 4);
    PreviewThenPdf(OutputFolder() + "/list-after-print.pdf",
                   [&] { EXPECT_EQ(PopupTextHeight(flowUnit), textHeight); });
}

} // namespace
