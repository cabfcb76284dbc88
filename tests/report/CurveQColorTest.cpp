// The one colour lookup that charts, grids and reports reach through the
// document's context: the application's colours when the context has them,
// the defaults when not, the settings beyond the table.
#include "report/CurveQColor.h"
#include "document/TARVIKDoc.h"
#include "fandata/CurveColors.h"
#include "platform/Settings.h"
#include "report/DocumentReportContent.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class CurveColourLookup : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // A user who chose black for the first fan and blue for the noise bars.
        settings.WriteProfileInt("Settings", "VERCOLORE", 1);
        for (const char* key : {"COLOR0r", "COLOR0g", "COLOR0b", "COLOR16r", "COLOR16g"})
            settings.WriteProfileInt("Settings", key, 0);
        settings.WriteProfileInt("Settings", "COLOR16b", 255);
        colours.Load(settings);
    }
    QTemporaryDir dir;
    Settings settings{dir.path(), dir.path()};
    CurveColors colours;
};

TEST_F(CurveColourLookup, TheApplicationsColoursReachChartsAndReports) {
    DocumentContext context;
    context.settings = &settings;
    context.curveColors = &colours;
    CTARVIKDoc doc(context);
    DocumentReportContent report(doc);
    EXPECT_EQ(CurveQColor(context, 0), QColor(0, 0, 0));
    EXPECT_EQ(report.CurveColor(0), QColor(0, 0, 0));
    EXPECT_EQ(CurveQColor(context, 1), QColor(0, 128, 0));
    EXPECT_EQ(CurveQColor(context, CurveColors::kNoiseBars), QColor(0, 0, 255));
    EXPECT_EQ(report.CurveColor(CurveColors::kNoiseBars), QColor(0, 0, 255));
}

TEST_F(CurveColourLookup, AContextWithoutTheColoursShowsTheDefaults) {
    DocumentContext context;
    EXPECT_EQ(CurveQColor(context, 0), QColor(186, 85, 211));
    EXPECT_EQ(CurveQColor(context, 14), QColor(245, 245, 220));
    EXPECT_EQ(CurveQColor(context, CurveColors::kNoiseBars), QColor(128, 0, 128));
    // The settings still give the colours beyond the table.
    context.settings = &settings;
    EXPECT_EQ(CurveQColor(context, CurveColors::kNoiseBars), QColor(0, 0, 255));
}

} // namespace
