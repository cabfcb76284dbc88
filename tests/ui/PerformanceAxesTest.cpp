// The chart helper's axis titles from the one axis-title table, in both
// forms, and what the same titles say on paper.
#include "ui/PerformanceAxes.h"
#include "DemoData.h"
#include "document/TARVIKDoc.h"
#include "fandata/QuantityType.h"
#include "platform/Settings.h"
#include "ui/CustomAxisY.h"
#include "ui/CustomChart.h"
#include "ui/CustomYAxisBase.h"

#include <QTemporaryDir>
#include <QValueAxis>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture giving each test a fresh document whose print language is Italian and whose settings
// live in a temporary directory, together with one chart and the performance axes created on it.
class PerformanceAxesTest : public DemoSuite<true> {
protected:
    void SetUp() override {
        ASSERT_TRUE(italian.Open(QStringLiteral("Italiano"), languageDb));
        DocumentContext context;
        context.language = language;
        context.printLanguage = &italian;
        context.settings = &settings;
        doc = std::make_unique<CTARVIKDoc>(context);
        // Labels are set for three quantities only, so the WithUnits form can be told apart from
        // the plain texts.
        doc->m_unitsA.Label(Quantity::Flow) = QStringLiteral("l/s");
        doc->m_unitsA.Label(Quantity::Pressure) = QStringLiteral("mbar");
        doc->m_unitsA.Label(Quantity::Power) = QStringLiteral("hp");
        axes = CreatePerformanceAxes(chart);
    }

    // Collects the axis titles in the order All() yields them, so the expected lists below also
    // check the order: flow, pressure, power, sound, efficiency.
    QStringList Titles() const {
        QStringList titles;
        for (const QValueAxis* axis : axes.All())
            titles << axis->titleText();
        return titles;
    }

    // Declared before settings, so the directory exists when settings is built from its path; each
    // test therefore starts with no stored options.
    QTemporaryDir dir;
    Settings settings{dir.path(), dir.path()};
    CLanguage italian;
    std::unique_ptr<CTARVIKDoc> doc;
    CCustomChart chart;
    PerformanceAxes axes;
};

TEST_F(PerformanceAxesTest, TitlesInBothFormsFromTheTable) {
    ASSERT_TRUE(axes.Created());
    settings.WriteProfileInt("Options", "SoundP", 1);
    settings.WriteProfileInt("Options", "DB", 1);
    // The plain form ignores the document's labels: the titles keep m3/h, Pa and kW although l/s,
    // mbar and hp are set.
    SetPerformanceAxisTitles(axes, doc.get(), AxisTitleForm::AsTheTextsStand);
    EXPECT_EQ(Titles(), (QStringList{"Flow m3/h", "Pressure Pa", "Power kW", "Sound pressure dB(A)",
                                     "Efficiency %"}));
    SetPerformanceAxisTitles(axes, doc.get(), AxisTitleForm::WithUnits);
    EXPECT_EQ(Titles(), (QStringList{"Flow l/s", "Pressure mbar", "Power hp", "Sound pressure dB(A)",
                                     "Efficiency %"}));
    // Sound power, unweighted; a flow unit without a label keeps "m3/h".
    settings.WriteProfileInt("Options", "SoundP", 0);
    settings.WriteProfileInt("Options", "DB", 0);
    doc->m_unitsA.Label(Quantity::Flow).clear();
    SetPerformanceAxisTitles(axes, doc.get(), AxisTitleForm::WithUnits);
    EXPECT_EQ(Titles(),
              (QStringList{"Flow m3/h", "Pressure mbar", "Power hp", "Sound power dB", "Efficiency %"}));
}

// A picture for paper shows each title of the screen in the print language,
// with the same units.
TEST_F(PerformanceAxesTest, PrintTextsPairEveryTitleWithItsPrintText) {
    settings.WriteProfileInt("Options", "SoundP", 1);
    settings.WriteProfileInt("Options", "DB", 1);
    const int series[] = {1432};
    // Maps each screen text to its print-language text, covering the unit titles and the series
    // text ids passed in, here only 1432.
    const QHash<QString, QString> texts = PerformanceChartPrintTexts(doc.get(), series);
    // Flow appears in both forms, the base m3/h and the labelled l/s, so either title finds its
    // paper text.
    const std::pair<const char*, const char*> expected[] = {
        {"Flow m3/h", "Portata m3/h"},
        {"Flow l/s", "Portata l/s"},
        {"Pressure mbar", "Pressione mbar"},
        {"Power hp", "Potenza hp"},
        {"Sound pressure dB(A)", "Pressione sonora dB(A)"},
        {"Efficiency %", "Rendimento %"},
    };
    for (const auto& [screen, paper] : expected)
        EXPECT_EQ(texts.value(screen), paper) << screen;
    EXPECT_EQ(texts.value(language->GetText(1432)), italian.GetText(1432));
    // No entry is keyed by the empty string.
    EXPECT_FALSE(texts.contains(QString()));
}

} // namespace
